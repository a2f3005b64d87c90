#!/usr/bin/env python3
"""Writes the small seed corpus of valid files for each fuzz target into fuzz/corpus/."""
import base64
import gzip
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def word(v):
    return struct.pack("<h", v)


def block_save(data, length=None):
    return b"\xfd" + word(-0x6000) + word(0) + struct.pack("<H", len(data) if length is None else length) + data


def image(w, h, seed=1):
    return word(w * 8) + word(h) + bytes((x + 3 * y + seed) % 256 for y in range(h) for x in range(w))


def array_dump(w, h, img):
    if len(img) % 2:
        img += b"\0"
    words = struct.unpack("<%dh" % (len(img) // 2), img)
    lines = [" %d  %d " % (w, h), " %d " % (len(words) - 1)]
    for i in range(0, len(words), 8):
        lines.append(",".join(str(v) for v in words[i:i + 8]))
    return ("\r\n".join(lines) + "\r\n").encode()


def kudra(w, h):
    text = "%d %d\r\n%d\r\n" % (w, h, w * h)
    text += "".join("%d\r\n" % ((10 * x + y) % 256) for x in range(1, w + 1) for y in range(1, h + 1))
    return text.encode()


def tile_set(size):
    out = word(69) + word(size) + word(size)
    for i in range(70):
        out += b"".join(word((i + x + y) % 256) for y in range(size) for x in range(size))
    return out


def number(v):
    return (" %d " % v) if v >= 0 else ("%d " % v)


def map_file(w, h, cells):
    text = number(w).ljust(14) + number(h) + "\r\n"
    text += "".join(number(c) + "\r\n" for c in cells)
    return text.encode()


def text_palette(entries):
    return "".join("%d,%d,%d\r\n" % (c % 64, (c * 3) % 64, 63 - c % 64) for c in range(255, 255 - entries, -1)).encode()


# A fuzzed tile directory: a tile size byte, then the files' bytes, each file after the separator.
DIR_SEPARATOR = b"|FILE|"


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(w, h, colour_type, depth, rows, plte=b"", trns=b""):
    """A PNG of filter-0 rows (each row's bytes as the format packs them)."""
    out = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour_type, 0, 0, 0))
    if plte:
        out += png_chunk(b"PLTE", plte)
    if trns:
        out += png_chunk(b"tRNS", trns)
    return out + png_chunk(b"IDAT", zlib.compress(b"".join(b"\0" + r for r in rows))) + png_chunk(b"IEND", b"")


PNG_SEEDS = {
    "indexed.png": png(4, 3, 3, 8, [bytes((x + y) % 3 for x in range(4)) for y in range(3)],
                       plte=b"\xff\x00\x00\x12\x34\x56\xa0\xf0\xb0", trns=b"\xff\xff\x00"),
    "indexed2bit.png": png(8, 2, 3, 2, [b"\x1b\xe4", b"\xe4\x1b"], plte=b"\x00\x00\x00\xff\xff\xff\x00\x00\xff\x40\x40\x40"),
    "rgb.png": png(3, 2, 2, 8, [b"\xff\x00\x00\x00\xff\x00\x00\x00\xff", b"\x10\x20\x30\xff\xff\xff\x00\x00\x00"]),
    "grey1bit.png": png(8, 1, 0, 1, [b"\xa5"]),
    "rgba16.png": png(2, 2, 6, 16, [bytes(range(16)), bytes(range(16, 32))]),
}


def tile_directory(size, files):
    return bytes([size]) + b"".join(DIR_SEPARATOR + f for f in files)


GIDS = struct.pack("<6I", 1, 2, 3, 0, 5, 0x80000001)
TMX_HEAD = b'<?xml version="1.0"?>\n<map orientation="orthogonal" width="3" height="2"><tileset firstgid="1" tilecount="8"/>'

SEEDS = {
    "tiled_layers": {
        "base64.txt": b"\x00\x00" + base64.b64encode(GIDS),
        "zlib.txt": b"\x01\x00" + base64.b64encode(zlib.compress(GIDS)),
        "gzip.txt": b"\x02\x00" + base64.b64encode(gzip.compress(GIDS, mtime=0)),
        "csv.txt": b"\x03\x00" + b"1,2,3,\n0,5,7\n",
        # zstd of the six gids, as the zstd tool writes it.
        "zstd.txt": b"\x04\x00" + base64.b64encode(bytes.fromhex(
            "28b52ffd2418c10000010000000200000003000000000000000500000001000080dc6ab75e")),
    },
    "convert_json": {
        "zlib.json": b'{"width":3,"height":2,"orientation":"orthogonal","tilesets":[{"firstgid":1,"tilecount":8}],'
                     + b'"layers":[{"type":"tilelayer","name":"e","data":[0,0,0,0,0,0]},{"type":"objectgroup","name":"o"},'
                     + b'{"type":"group","layers":[{"type":"tilelayer","name":"a","encoding":"base64","compression":"zlib","data":"'
                     + base64.b64encode(zlib.compress(GIDS[:20] + struct.pack("<I", 6))) + b'"}]}]}',
        "gzip.json": b'{"width":3,"height":2,"layers":[{"type":"tilelayer","encoding":"base64","compression":"gzip","data":"'
                     + base64.b64encode(gzip.compress(GIDS[:20] + struct.pack("<I", 6), mtime=0)) + b'"}]}',
    },
    "convert_tmx": {
        "zlib.tmx": TMX_HEAD + b'<layer name="a"><data encoding="base64" compression="zlib">'
                    + base64.b64encode(zlib.compress(GIDS[:20] + struct.pack("<I", 6))) + b"</data></layer></map>",
        "gzip.tmx": TMX_HEAD + b'<layer name="e"><data encoding="csv">0,0,0,0,0,0</data></layer><objectgroup name="o"/>'
                    + b'<group><layer name="a"><data encoding="base64" compression="gzip">'
                    + base64.b64encode(gzip.compress(GIDS[:20] + struct.pack("<I", 6), mtime=0)) + b"</data></layer></group></map>",
    },
    "png_colours": PNG_SEEDS,
    "file_op_tile": {"picture.png": PNG_SEEDS["indexed.png"], "rgb.png": PNG_SEEDS["rgb.png"]},
    "terrano_inf": {
        "stored.inf": b'"C:\\TILES",16,"*.til"\r\n',
        "none.inf": b"!",
        "size8.inf": b'"tiles",8,"*.pcx"\r\n',
    },
    "map_tile_set": {
        "forms.dir": tile_directory(16, [block_save(image(16, 16) + bytes(96)), block_save(image(20, 20) + bytes(96)),
                                         kudra(3, 2), array_dump(4, 4, image(4, 4, 90)), tile_set(2)]),
        "small.dir": tile_directory(4, [kudra(8, 8), block_save(image(2, 3) + bytes(96))]),
    },
    "palette": {
        "text.pal": text_palette(256),
        "short.pal": text_palette(10),
        "words.pal": b"".join(struct.pack("<3h", c % 64, (c * 5) % 64, (c * 7) % 64) for c in range(256)),
        "block.pal": block_save(b"".join(bytes((c % 64, (c * 5) % 64, (c * 7) % 64, 0)) for c in range(256))),
    },
    "block_image": {
        "tile16.til": block_save(image(16, 16) + bytes(96)),
        "tile1.til": block_save(image(1, 1) + bytes(96)),
        "bgtile.til": block_save(image(15, 15, 200) + bytes(27)),
        "palbar.til": block_save(image(9, 24)),
        "screen.gfx": block_save(bytes(range(256)) * 2),
    },
    "array_tile": {
        "dump4.til": array_dump(4, 4, image(4, 4, 90)),
        "dump3x5.til": array_dump(3, 5, image(3, 5, 17)),
    },
    "kudra_tile": {
        "kudra3x2.til": kudra(3, 2),
        "kudra8.til": kudra(8, 8),
    },
    "tile_set": {
        "set2.til": tile_set(2),
        "set4.til": tile_set(4),
    },
    "tile_recognise": {
        "saved.til": block_save(image(4, 4) + bytes(96)),
        "dump.til": array_dump(4, 4, image(4, 4, 90)),
        "kudra.til": kudra(3, 2),
        "set.til": tile_set(2),
    },
    "font": {
        "font.qbf": bytes((n * 37) % 256 for n in range(732)),
        "long.qbf": bytes((n * 11) % 256 for n in range(760)),
    },
    "map": {
        "map4x3.map": map_file(4, 3, [0, 1, 2, -3, 4, 5, 6, 7, 8, 9, 10, 11]),
        "commas.map": b"3,2\r\n1,2,3,-4,5,6\r\n",
        "map20x12.map": map_file(20, 12, [(x * 12 + y) % 9 for x in range(20) for y in range(12)]),
    },
}

for target, files in SEEDS.items():
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
