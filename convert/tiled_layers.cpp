// Layer data decoding. Every step is bounded by the map's cell count, so a small file that claims
// or inflates to a huge layer costs no more than the map it could be.
#include "convert/tiled_layers.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstdlib>

namespace moxil::convert {
namespace {

// Shared by both text decoders, so numbers and base64 may be broken over lines or indented.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value of a character in the standard base64 alphabet, or -1 for any other. DecodeBase64
// takes out blanks and '=' before asking.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

// Commas and blanks separate alike, so empty fields vanish: "1,,2" gives two gids. When `Reason`
// is set, `Gids` may still hold the numbers read before the fault, so a caller must look at
// `Reason` first, as LayerPick::Offer does.
LayerGids CsvLayerGids(std::string_view text, size_t cells) {
    LayerGids out;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == ',' || Blank(text[at])) {
            ++at;
            continue;
        }
        if (text[at] < '0' || text[at] > '9') {
            out.Reason = "its layer data holds something other than tile numbers";
            return out;
        }
        uint64_t gid = 0;
        // The cap keeps a long run of digits from overflowing 64 bits, since ten times 2^33 still
        // fits, yet stays above the 32-bit limit tested next: 4294967295 passes and 4294967296 is
        // refused.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            gid = std::min<uint64_t>(gid * 10 + static_cast<uint64_t>(text[at] - '0'), uint64_t{1} << 33);
        if (gid > 0xFFFFFFFFu) {
            out.Reason = "its layer data holds a number beyond any tile";
            return out;
        }
        out.Gids.push_back(static_cast<uint32_t>(gid));
        // One gid too many is kept on purpose: a size of `cells` + 1 tells the caller the layer is
        // too long without the rest being read.
        if (out.Gids.size() > cells) return out;
    }
    return out;
}

// Padding may be left out: "TQ" and "TQ==" both give the single byte 77. Blank or empty text gives
// an empty string, not a failure.
std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string bytes;
    uint32_t bits = 0;
    int held = 0, padding = 0;
    for (const char c : text) {
        if (Blank(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = Sextet(c);
        if (v < 0 || padding > 0) return std::nullopt;
        // Only the low `held` bits still matter; older ones may shift out of the top. For "TW" the
        // values 19 and 22 make 1238 with 12 bits held, and shifting by 4 gives the byte 77 and
        // leaves 4 bits for the next character.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    // What is left over is less than a byte of zero bits, and padding makes up a whole quantum.
    if (held >= 6 || (bits & ((1u << held) - 1)) != 0 || padding > 2) return std::nullopt;
    return bytes;
}

std::optional<std::string> Inflate(std::string_view data, bool gzip, size_t limit) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header instead of its own.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) return std::nullopt;
    // The byte beyond `limit` lets a full buffer show that the data is longer than allowed, while
    // output of exactly `limit` bytes still leaves room.
    std::string out(limit + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // One call is enough, because all the input and all the output space are given at once. Input
    // that is cut short leaves space unused and is refused below.
    const int result = inflate(&stream, Z_FINISH);
    const size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    // A full buffer means the data goes on past the limit: that much is enough to say so.
    if (result != Z_STREAM_END && !(result == Z_BUF_ERROR && stream.avail_out == 0)) return std::nullopt;
    out.resize(produced);
    return out;
}

std::optional<std::string> Unzstd(std::string_view data, size_t limit) {
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (!stream) return std::nullopt;
    std::string out(limit + 1, '\0');
    ZSTD_inBuffer in{data.data(), data.size(), 0};
    ZSTD_outBuffer put{out.data(), out.size(), 0};
    // One frame after another until the input is used up, or the output is full: enough to say
    // the data goes on past the limit.
    size_t left = 0;
    bool broken = false;
    while (in.pos < in.size && put.pos < put.size) {
        // Zero means a frame is complete and written out, so remaining input starts another frame;
        // any other value that is no error means the frame needs more input or more room.
        left = ZSTD_decompressStream(stream, &put, &in);
        if (ZSTD_isError(left)) {
            broken = true;
            break;
        }
        if (left != 0 && in.pos == in.size && put.pos < put.size) break;  // the last frame is cut short
    }
    ZSTD_freeDStream(stream);
    // Empty input never enters the loop and leaves `left` at 0, so it has to be refused by name.
    if (broken || (left != 0 && put.pos < put.size) || data.empty()) return std::nullopt;
    out.resize(put.pos);
    return out;
}

LayerGids Base64LayerGids(std::string_view text, std::string_view compression, size_t cells) {
    LayerGids out;
    const std::optional<std::string> packed = DecodeBase64(text);
    if (!packed) {
        out.Reason = "its layer data is not base64";
        return out;
    }
    // With no compression named, the decoded bytes are used as they are.
    std::optional<std::string> bytes = packed;
    const size_t limit = (cells + 1) * 4;
    if (compression == "zlib" || compression == "gzip" || compression == "zstd") {
        bytes = compression == "zstd" ? Unzstd(*packed, limit) : Inflate(*packed, compression == "gzip", limit);
        if (!bytes) {
            out.Reason = "its " + std::string(compression) + " layer data cannot be uncompressed";
            return out;
        }
    } else if (!compression.empty()) {
        out.Reason = "stores its layer compressed with " + std::string(compression) +
                     "; save it in Tiled with zlib, gzip, zstd or no compression";
        return out;
    }
    if (bytes->size() % 4 != 0) {
        out.Reason = "its layer data is not a whole number of 32-bit tiles";
        return out;
    }
    for (size_t at = 0; at + 4 <= bytes->size() && out.Gids.size() <= cells; at += 4) {
        // Going through uint8_t matters where char is signed: byte 0x80 would otherwise widen to
        // 0xFFFFFF80 and spoil the higher bytes of the gid. The bytes are joined lowest first, so
        // 1, 1, 0, 0 is gid 257.
        const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>((*bytes)[at + i])); };
        out.Gids.push_back(byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24));
    }
    return out;
}

// Layers are offered one by one in the map's order, and the first refusal stands. An empty layer
// is held only until one with tiles comes: empty, filled, empty picks the second and counts two
// skipped.
void LayerPick::Offer(const std::string& name, LayerGids data) {
    if (!Refusal.empty()) return;
    // A layer that could not be read refuses the map even when a good one has already been picked.
    if (!data.Reason.empty()) {
        Refusal = data.Reason;
        return;
    }
    const bool hasTiles = std::any_of(data.Gids.begin(), data.Gids.end(), [](uint32_t gid) { return gid != 0; });
    if (Any && !hasTiles) {
        ++Skipped;
        return;
    }
    if (Any && HasTiles) {
        Refusal = "has a second tile layer with tiles in it (\"" + name + "\" after \"" + Name + "\"); the map editor keeps one";
        return;
    }
    // Getting here with a layer already held means that one was empty and is now replaced, so it
    // is the one counted.
    if (Any) ++Skipped;
    Any = true;
    HasTiles = hasTiles;
    Name = name;
    Gids = std::move(data.Gids);
}

}  // namespace moxil::convert
