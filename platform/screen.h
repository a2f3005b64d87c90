// The 320x200 graphics screen of palette indices and its raster operations. Coordinates are
// screen pixels, corners inclusive; everything is clipped to the screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace moxil {

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr int ScreenBytes = ScreenWidth * ScreenHeight;

// A block image as the suite keeps it: 16-bit words holding width x 8, height, then the pixel
// bytes row by row, two to a word (low byte first).
using BlockImage = std::vector<int16_t>;

enum class PutAction { Copy, Xor };

// Raw screen memory, row by row. Writing through it marks the screen changed.
uint8_t* ScreenMemory();
const uint8_t* ScreenPixels();
bool ScreenChanged();
void ClearScreenChanged();
// The rows that writes since ClearScreenChanged can have touched, top to bottom; top > bottom
// when none can have. Rows outside them hold what they held then.
void ScreenChangedRows(int& top, int& bottom);

void ClearScreen(uint8_t colour = 0);
void PSet(int x, int y, int colour);
int Point(int x, int y);  // -1 outside the screen, like the original
void Line(int x1, int y1, int x2, int y2, int colour);
void Box(int x1, int y1, int x2, int y2, int colour);      // outline
void BoxFill(int x1, int y1, int x2, int y2, int colour);  // filled
void Circle(int cx, int cy, int radius, int colour);        // closed outline
// Fills the area around (x, y) bounded by `border`. Nothing happens when the start pixel already
// has the border colour.
void Paint(int x, int y, int fill, int border);

// Bytes needed to hold a block image of a w x h rectangle, as whole words.
int BlockImageWords(int width, int height);
// Captures (x1,y1)-(x2,y2) into `image`. An image too small for the rectangle is a run-time
// error and stays as it was. Pixels beyond the screen read as 0.
void GetBlock(int x1, int y1, int x2, int y2, BlockImage& image);
// Draws `image` with its top-left corner at (x, y); pixels beyond the screen or beyond the
// image's own words are skipped.
void PutBlock(int x, int y, const BlockImage& image, PutAction action = PutAction::Copy);

// Byte-level view of a block image's words (little-endian, as in memory and in files).
uint8_t BlockByte(const BlockImage& image, size_t index);
// Bytes index .. index + count - 1 of the image appended to `out`, as BlockByte reads each one.
void AppendBlockBytes(const BlockImage& image, size_t index, size_t count, std::vector<uint8_t>& out);
void SetBlockByte(BlockImage& image, size_t index, uint8_t value);

}  // namespace moxil
