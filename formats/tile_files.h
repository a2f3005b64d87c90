// The four tile forms: how a .til file is recognised, and the readers of the three forms that
// are only read (the block-save form is read with LoadBlockImage), each as a parser of the file's
// bytes and a reader by name that raises the parser's reason. Readers check every declared size
// and count before anything is allocated, stop at their first failing read, and leave their
// destination as it was unless they return Ok.
#pragma once
#include "platform/files.h"
#include <cstdint>
#include <string>
#include <vector>

#include "formats/parsed.h"
#include "formats/read_status.h"
#include "platform/screen.h"

namespace moxil {

// The largest text tile the editor takes on each side, and the largest tile-set image.
constexpr int MaxTextTileSide = 61;
constexpr int MaxTileSetSide = 35;
// A tile set holds images 0..69; its first word says so.
constexpr int16_t TileSetLastIndex = 69;
// The most words an array-dump tile may declare: the tile buffer the editor loads tiles into.
constexpr int MaxArrayTileWords = 3651;
// What the text tile readers read of a file at most: the three header numbers and the larger
// form's numbers, each with its room.
constexpr size_t MaxTextTileBytes = (3 + MaxArrayTileWords) * TextFieldBytes;
// The same for an array-dump tile of any size: n is a 16-bit number, so at most 32,768 words.
constexpr size_t MaxAnyArrayTileBytes = (3 + 32768) * TextFieldBytes;

enum class TileForm { Unreadable, BlockSave, ArrayDump, TileSet, Kudra };

// The array-dump check: reads width, height and n as text numbers, then the next n numbers, and
// gives 1 if any of those n is above 256. It is a probe: the end of the file ends it without an
// error, and a binary file read as text simply finds no such number. 0 (after the error) when the
// file cannot be opened.
int16_t IsArrayText(const std::string& name);
int16_t IsArrayText(ByteSpan bytes);
// The form of a tile file, tested in this order: first byte 253, the array-dump check, a first
// binary word of 69, otherwise a KUDRA text tile (also for an empty file, which then fails to
// read). Unreadable (after the error) when the file cannot be opened.
TileForm RecogniseTile(const std::string& name);
// The same of a file's bytes (never Unreadable).
TileForm RecogniseTile(ByteSpan bytes);

// A text tile as its file gives it.
struct TextTile {
    int16_t Width = 0, Height = 0;
    // n: the last word index (array dump, checked), or a value read and not used (KUDRA: any
    // 16-bit value, negative ones too, so it must not size a buffer).
    int16_t Count = 0;
    BlockImage Words;   // array dump: the n + 1 words of the tile's block image
    // KUDRA: Width x Height colours in file order, column by column: (x, y) is at
    // (x - 1) x Height + (y - 1) for x = 1..Width, y = 1..Height.
    std::vector<int16_t> Colours;
};

// Array-dump text tile: width and height, n, then n + 1 words. Width or height above 61 is
// TooBig; a side below 1, or n outside 0..MaxArrayTileWords - 1, is an error. With `anySize`
// neither the 61 nor the word limit of the tile editor applies (n is still at least 0).
ReadStatus ReadArrayTile(const std::string& name, TextTile& tile, bool anySize = false);
Parsed<TextTile> ParseArrayTile(ByteSpan bytes, bool anySize = false);
// Whether an array-dump tile's words begin with the block image header of the size its first
// line gives; drawing any other words would spill beyond the tile.
bool ArrayWordsMatchSize(const TextTile& tile);
// KUDRA text tile: width and height, a count, then the colours column by column; the same
// limits on the sides.
ReadStatus ReadKudraTile(const std::string& name, TextTile& tile);
Parsed<TextTile> ParseKudraTile(ByteSpan bytes);
// The top-left part of a KUDRA text tile of any size: at most keepWidth x keepHeight pixels are
// read and kept, and Width and Height are those of the part. The colours beyond it are not
// read, so a file that ends after that part still loads.
ReadStatus ReadKudraTilePart(const std::string& name, int keepWidth, int keepHeight, TextTile& tile);
Parsed<TextTile> ParseKudraTilePart(ByteSpan bytes, int keepWidth, int keepHeight);

// A binary tile set: the words last (69), width (not used) and size, then for each image the
// size x size pixel words row by row.
struct TileSet {
    int16_t Last = 0, Width = 0, Size = 0;
    // Pixel (x, y) of image i, x and y from 1, is at (i x Size + y - 1) x Size + x - 1.
    std::vector<int16_t> Pixels;
};

// A size above 35 is TooBig; a last index other than 69, a size below 1 or a file too short for
// its images is an error.
ReadStatus ReadTileSet(const std::string& name, TileSet& set);
Parsed<TileSet> ParseTileSet(ByteSpan bytes);

}  // namespace moxil
