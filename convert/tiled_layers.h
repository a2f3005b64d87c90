// Tiled's tile layer data in the forms Tiled writes it: CSV text, or base64 of little-endian
// 32-bit gids, uncompressed or compressed with zlib, gzip or zstd. Pure: a decode gives the gids, row
// by row, or the reason it could not.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moxil::convert {

struct LayerGids {
    std::vector<uint32_t> Gids;  // at most `cells` + 1: enough to tell a layer too long
    std::string Reason;          // empty when the data was read
};

// The gids of CSV layer data: whole numbers separated by commas and white space.
LayerGids CsvLayerGids(std::string_view text, size_t cells);
// Base64 layer data; `compression` is "" (none), "zlib", "gzip" or "zstd". White space in the text is
// passed over, as Tiled breaks the text over lines. Decompression stops once it has given more
// bytes than `cells` gids take.
LayerGids Base64LayerGids(std::string_view text, std::string_view compression, size_t cells);

// The one tile layer a map editor's map is made of: the first with a tile in it, else the first
// of all. Other empty tile layers are skipped; a second layer with tiles cannot be taken, as its
// cells would be lost, and neither can a layer whose data cannot be read.
struct LayerPick {
    bool Any = false, HasTiles = false;
    std::string Name;
    std::vector<uint32_t> Gids;
    int Skipped = 0;
    std::string Refusal;  // the first reason the map cannot be taken; empty while it can

    void Offer(const std::string& name, LayerGids data);
};

// Base64 text to bytes, white space passed over; none for any other character or bad padding.
std::optional<std::string> DecodeBase64(std::string_view text);
// zlib or gzip data to at most `limit` bytes and one more; none when the data is broken.
std::optional<std::string> Inflate(std::string_view data, bool gzip, size_t limit);
// zstd data (one or more frames) the same way.
std::optional<std::string> Unzstd(std::string_view data, size_t limit);

}  // namespace moxil::convert
