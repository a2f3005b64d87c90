// Pictures and archives for the page tests: PNG decoding (Chromium's screenshots, moxil-play's
// indexed shots), the screen read back through the picture's letterbox, and a reader of the
// stored .zip the page exports.
import zlib from "node:zlib";

export const ScreenWidth = 320, ScreenHeight = 200;

// {width, height, rgb} of an 8-bit PNG: indexed, grey, RGB or RGBA, not interlaced.
export function decodePng(data) {
  let pos = 8, width = 0, height = 0, colour = 0, palette = null;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos), kind = data.toString("latin1", pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit, non-interlaced PNGs are read");
      colour = body[9];
    } else if (kind === "PLTE") {
      palette = body;
    } else if (kind === "IDAT") {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[colour];
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, rgb = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = (row[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      const at = (y * width + x) * 3;
      if (colour === 3) palette.copy(rgb, at, row[x] * 3, row[x] * 3 + 3);
      else if (colour === 0 || colour === 4) rgb.fill(row[x * channels], at, at + 3);
      else row.copy(rgb, at, x * channels, x * channels + 3);
    }
    previous = row;
  }
  return { width, height, rgb };
}

// The middle of the block that shows screen pixel (x, y) in a picture of pw x ph pixels at
// (ox, oy): column c covers ox + c * pw / 320 up to the next column's start, likewise rows.
export function blockMiddle(box, x, y) {
  const column = (c) => box.x + Math.floor((c * box.width) / ScreenWidth);
  const row = (r) => box.y + Math.floor((r * box.height) / ScreenHeight);
  return [Math.floor((column(x) + column(x + 1)) / 2), Math.floor((row(y) + row(y + 1)) / 2)];
}

// The 320 x 200 screen, one RGB triple a pixel, read from a capture through the picture's box
// (in the capture's pixels).
export function screenFrom(capture, box) {
  const out = Buffer.alloc(ScreenWidth * ScreenHeight * 3);
  for (let y = 0; y < ScreenHeight; y++)
    for (let x = 0; x < ScreenWidth; x++) {
      const [wx, wy] = blockMiddle(box, x, y);
      capture.rgb.copy(out, (y * ScreenWidth + x) * 3, (wy * capture.width + wx) * 3, (wy * capture.width + wx) * 3 + 3);
    }
  return out;
}

// {name: bytes} of a .zip whose entries are stored, as the page writes them.
export function readZip(data) {
  const end = data.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  if (end < 0) throw new Error("no end of central directory");
  const count = data.readUInt16LE(end + 10);
  let pos = data.readUInt32LE(end + 16);
  const files = {};
  for (let i = 0; i < count; i++) {
    if (data.readUInt32LE(pos) !== 0x02014b50) throw new Error("bad central directory entry");
    const method = data.readUInt16LE(pos + 10), size = data.readUInt32LE(pos + 20);
    const nameLength = data.readUInt16LE(pos + 28), extra = data.readUInt16LE(pos + 30), comment = data.readUInt16LE(pos + 32);
    const local = data.readUInt32LE(pos + 42);
    const name = data.toString("utf8", pos + 46, pos + 46 + nameLength);
    if (method !== 0) throw new Error(name + " is compressed");
    const start = local + 30 + data.readUInt16LE(local + 26) + data.readUInt16LE(local + 28);
    files[name] = data.subarray(start, start + size);
    pos += 46 + nameLength + extra + comment;
  }
  return files;
}

// An RGB picture as PNG bytes, for looking at a difference.
export function encodePng(width, height, rgb) {
  const chunk = (kind, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(kind, 4, "latin1");
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), body])) >>> 0, 0);
    return Buffer.concat([head, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
}
