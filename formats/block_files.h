// Block images kept in block-save files (tiles, masks, the interface pictures) and the 732-byte
// font files: parsers of a file's bytes and writers of them, and the readers and savers by name
// over them. Every reader leaves its destination as it was when it fails, and fails through the
// installed error handler with the parser's reason.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/parsed.h"
#include "formats/read_status.h"
#include "platform/screen.h"

namespace moxil {

constexpr size_t FontBytes = 732;
using FontBitmap = std::array<uint8_t, FontBytes>;

// Data bytes a block-save tile carries beyond its block image (4 header bytes + 96 zeros).
constexpr int TileFileExtra = 100;
// The wallpaper tile's block image: 15 x 15 pixels behind a 4-byte header.
constexpr size_t WallpaperImageBytes = 229;
// The data length the wallpaper item writes bgtile.til with.
constexpr size_t WallpaperFileBytes = 256;
// Words enough for the largest block-save data (65,535 bytes).
constexpr size_t BlockSaveWords = 32768;

// Pixel width and height a block image's header gives (0 for an image without a header).
int BlockWidth(const BlockImage& image);
int BlockHeight(const BlockImage& image);

// Loads the data of a block-save file into the start of `into`, as BLOAD into an array does: the
// data must fit the array's words and must begin with a whole block image (its header's pixels
// all inside the data). Words beyond the data keep their values.
bool LoadBlockImage(const std::string& name, BlockImage& into);
Parsed<BlockImage> ParseBlockImage(ByteSpan bytes, BlockImage into);
// bgtile.til: the first 229 data bytes (the 15 x 15 block image) into `into`, which becomes 115
// words. Longer data, as the wallpaper item writes it, is fine.
bool LoadWallpaperTile(const std::string& name, BlockImage& into);
Parsed<BlockImage> ParseWallpaperTile(ByteSpan bytes);
// moxil.gfx: up to 64,000 data bytes, screen memory from its first byte. `bytes` is left as it
// was when the file cannot be read.
bool ReadScreenPicture(const std::string& name, std::vector<uint8_t>& bytes);
Parsed<std::vector<uint8_t>> ParseScreenPicture(ByteSpan bytes);

// Writes `image` as a block-save file of `dataLength` bytes: the image's bytes, then zeros where
// the image is shorter (wallpaper: 256, mask: 2 x w x h). Every saver here gives false (after the
// error) when nothing was written or the writing failed; the old file then stays.
bool SaveBlockImage(const std::string& name, const BlockImage& image, size_t dataLength);
// The bytes of that file; `dataLength` at most 65,535.
std::vector<uint8_t> BlockImageFile(const BlockImage& image, size_t dataLength);
// A block-save tile: the image's w x h + 4 bytes and 96 zeros, w x h + 107 bytes on disk.
bool SaveTileFile(const std::string& name, const BlockImage& image);

// The mask of a tile's block image: the same header, 255 where the tile has colour 0 and 0
// everywhere else, in w x h + 1 words.
BlockImage MaskImage(const BlockImage& tile);

// A block image of at most 79 x 74 pixels measured as it would be drawn on a surround of colour
// 255: its width runs along its first row from the second pixel, and its height down its first
// column, to the first pixel of 255; a first pixel of 255 leaves the height one. Larger images
// are measured from their own width and height words.
void MeasureOnSurround(const BlockImage& image, int& width, int& height);

// A block-save tile and its size as MeasureOnSurround gives it, for the size is nowhere in the
// file but its image. Ok fills the three outputs; Failed (after the error) leaves them as they
// were, so the caller decides what a size it cannot take means. The file's data must fit
// `bufferWords`: the tile editor's buffer by default, or the largest block-save data
// (BlockSaveWords).
constexpr size_t ProbeWords = 3651;
ReadStatus ProbeTileSize(const std::string& name, BlockImage& image, int16_t& width, int16_t& height,
                         size_t bufferWords = ProbeWords);
struct SizedTile {
    BlockImage Image;
    int16_t Width = 0, Height = 0;
};
Parsed<SizedTile> ParseTileSize(ByteSpan bytes, size_t bufferWords = ProbeWords);

// Font files: 732 bytes, read and written as one block. A shorter file fills the bytes it holds
// and leaves the rest of the font zero; a longer one gives its first 732. A save always leaves a
// file of exactly 732 bytes, and one that fails leaves the old file as it was.
bool LoadFontFile(const std::string& name, FontBitmap& font);
bool SaveFontFile(const std::string& name, const FontBitmap& font);
Parsed<FontBitmap> ParseFontFile(ByteSpan bytes);
std::vector<uint8_t> FontFile(const FontBitmap& font);

}  // namespace moxil
