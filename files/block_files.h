// Block images kept in block-save files (tiles, masks, the interface pictures) and the 732-byte
// font files. Every reader leaves its destination as it was when it fails, and fails through the
// installed error handler.
#pragma once
#include <cstddef>
#include <string>

#include "platform/screen.h"
#include "shell/shared.h"

namespace moxil {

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
// bgtile.til: the first 229 data bytes (the 15 x 15 block image) into `into`, which becomes 115
// words. Longer data, as the wallpaper item writes it, is fine.
bool LoadWallpaperTile(const std::string& name, BlockImage& into);
// moxil.gfx: up to 64,000 data bytes straight into screen memory from its first byte.
bool LoadScreenPicture(const std::string& name);

// Writes `image` as a block-save file of `dataLength` bytes: the image's bytes, then zeros where
// the image is shorter (wallpaper: 256, mask: 2 x w x h).
void SaveBlockImage(const std::string& name, const BlockImage& image, size_t dataLength);
// A block-save tile: the image's w x h + 4 bytes and 96 zeros, w x h + 107 bytes on disk.
void SaveTileFile(const std::string& name, const BlockImage& image);

// Font files: 732 bytes, read and written as one block. A shorter file fills the bytes it holds
// and leaves the rest of the font zero; a longer one gives its first 732. A save always leaves a
// file of exactly 732 bytes, and one that fails leaves the old file as it was.
bool LoadFontFile(const std::string& name, FontBitmap& font);
void SaveFontFile(const std::string& name, const FontBitmap& font);

}  // namespace moxil
