// The picture's way into the window surface. Each screen row is converted once through the
// palette (with the pointer laid over it), widened column by column into its blocks, and the
// widened row is copied down for the other window rows of its block.
#include "platform/sdl/picture_drawing.h"

#include <cstring>

#include "platform/pointer.h"

namespace moxil {
namespace {

// The pointer shape as bit rows (bit c = column c), outline and fill apart.
struct PointerBits {
    std::array<uint16_t, PointerHeight> Outline{}, Fill{};
};

constexpr PointerBits MakePointerBits() {
    PointerBits bits;
    for (int r = 0; r < PointerHeight; ++r)
        for (int c = 0; c < PointerWidth; ++c) {
            if (PointerShape[r][c] == 'X') bits.Outline[r] |= static_cast<uint16_t>(1u << c);
            if (PointerShape[r][c] == 'o') bits.Fill[r] |= static_cast<uint16_t>(1u << c);
        }
    return bits;
}
constexpr PointerBits Pointer = MakePointerBits();

// One screen row of the frame in window colours, the pointer over it.
void ConvertRow(const Frame& frame, const PresentColours& colours, int y, const ScreenArea& area, uint32_t* row) {
    const uint8_t* source = frame.Pixels + y * ScreenWidth;
    for (int x = area.X0; x < area.X1; ++x) row[x] = colours.Palette[source[x]];
    const int pointerRow = y - frame.PointerY;
    if (!frame.PointerVisible || pointerRow < 0 || pointerRow >= PointerHeight) return;
    const unsigned outline = Pointer.Outline[pointerRow], fill = Pointer.Fill[pointerRow];
    for (int c = 0; c < PointerWidth; ++c) {
        const int x = frame.PointerX + c;
        if (x < area.X0 || x >= area.X1) continue;
        if (outline >> c & 1) row[x] = colours.Outline;
        else if (fill >> c & 1) row[x] = colours.Fill;
    }
}

}  // namespace

void MapPresentColours(const DacPalette& palette, const SDL_PixelFormat* format, PresentColours& out) {
    for (int i = 0; i < 256; ++i)
        out.Palette[i] = SDL_MapRGB(format, Widen6(palette[i].R), Widen6(palette[i].G), Widen6(palette[i].B));
    out.Outline = SDL_MapRGB(format, 0, 0, 0);
    out.Fill = SDL_MapRGB(format, 255, 255, 255);
}

SDL_Rect WindowRect(const Letterbox& box, const ScreenArea& area) {
    const int x = box.ColumnStart(area.X0), y = box.RowStart(area.Y0);
    return {x, y, box.ColumnStart(area.X1) - x, box.RowStart(area.Y1) - y};
}

void DrawPicture(const Frame& frame, const PresentColours& colours, const Letterbox& box, uint8_t* window,
                 int pitch, ScreenArea area) {
    area = Intersect(area, ScreenArea{});
    if (Empty(area)) return;
    // Where each screen column's block starts, for the columns of the area and one beyond.
    int columnStart[ScreenWidth + 1];
    for (int x = area.X0; x <= area.X1; ++x) columnStart[x] = box.ColumnStart(x);
    const int left = columnStart[area.X0];
    const size_t rowBytes = static_cast<size_t>(columnStart[area.X1] - left) * sizeof(uint32_t);
    const bool oneToOne = box.Width == ScreenWidth;
    uint32_t row[ScreenWidth];
    for (int y = area.Y0; y < area.Y1; ++y) {
        const int top = box.RowStart(y), bottom = box.RowStart(y + 1);
        if (top == bottom) continue;  // a picture smaller than the screen drops this row
        ConvertRow(frame, colours, y, area, row);
        uint8_t* first = window + static_cast<ptrdiff_t>(top) * pitch + static_cast<ptrdiff_t>(left) * 4;
        uint32_t* out = reinterpret_cast<uint32_t*>(first);
        if (oneToOne) {
            std::memcpy(out, row + area.X0, rowBytes);
        } else {
            for (int x = area.X0; x < area.X1; ++x) {
                const uint32_t c = row[x];
                for (int k = columnStart[x]; k < columnStart[x + 1]; ++k) *out++ = c;
            }
        }
        for (int k = top + 1; k < bottom; ++k)
            std::memcpy(first + static_cast<ptrdiff_t>(k - top) * pitch, first, rowBytes);
    }
}

}  // namespace moxil
