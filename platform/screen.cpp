// Raster operations on the screen array.
#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/errors.h"

namespace moxil {
namespace {

std::array<uint8_t, ScreenBytes> Pixels{};
bool Changed = true;
// The rows any write since the screen was last marked unchanged can have touched (none when
// ChangedTop > ChangedBottom); every row to begin with.
int ChangedTop = 0, ChangedBottom = ScreenHeight - 1;

// A write that can have touched rows top..bottom (none when top > bottom) changes the screen.
void MarkChanged(int top, int bottom) {
    Changed = true;
    top = std::max(top, 0);
    bottom = std::min(bottom, ScreenHeight - 1);
    if (top > bottom) return;
    ChangedTop = std::min(ChangedTop, top);
    ChangedBottom = std::max(ChangedBottom, bottom);
}
void MarkAllChanged() { MarkChanged(0, ScreenHeight - 1); }

bool OnScreen(int x, int y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

void Plot(int x, int y, uint8_t colour) {
    if (OnScreen(x, y)) Pixels[static_cast<size_t>(y) * ScreenWidth + x] = colour;
}

void HorizontalRun(int x1, int x2, int y, uint8_t colour) {
    if (y < 0 || y >= ScreenHeight) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, ScreenWidth - 1);
    if (x1 > x2) return;
    std::fill_n(&Pixels[static_cast<size_t>(y) * ScreenWidth + x1], x2 - x1 + 1, colour);
}

}  // namespace

uint8_t* ScreenMemory() {
    MarkAllChanged();
    return Pixels.data();
}
const uint8_t* ScreenPixels() { return Pixels.data(); }
bool ScreenChanged() { return Changed; }
void ClearScreenChanged() {
    Changed = false;
    ChangedTop = ScreenHeight;
    ChangedBottom = -1;
}
void ScreenChangedRows(int& top, int& bottom) {
    top = ChangedTop;
    bottom = ChangedBottom;
}

void ClearScreen(uint8_t colour) {
    Pixels.fill(colour);
    MarkAllChanged();
}

void PSet(int x, int y, int colour) {
    Plot(x, y, static_cast<uint8_t>(colour));
    MarkChanged(y, y);
}

int Point(int x, int y) {
    return OnScreen(x, y) ? Pixels[static_cast<size_t>(y) * ScreenWidth + x] : -1;
}

// Bresenham's line, both end points drawn.
void Line(int x1, int y1, int x2, int y2, int colour) {
    MarkChanged(std::min(y1, y2), std::max(y1, y2));
    const auto c = static_cast<uint8_t>(colour);
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

void Box(int x1, int y1, int x2, int y2, int colour) {
    const auto c = static_cast<uint8_t>(colour);
    if (y1 > y2) std::swap(y1, y2);
    MarkChanged(y1, y2);
    HorizontalRun(x1, x2, y1, c);
    HorizontalRun(x1, x2, y2, c);
    for (int y = y1; y <= y2; ++y) {
        Plot(x1, y, c);
        Plot(x2, y, c);
    }
}

void BoxFill(int x1, int y1, int x2, int y2, int colour) {
    if (y1 > y2) std::swap(y1, y2);
    MarkChanged(y1, y2);
    for (int y = std::max(y1, 0); y <= std::min(y2, ScreenHeight - 1); ++y)
        HorizontalRun(x1, x2, y, static_cast<uint8_t>(colour));
}

// Midpoint circle with square pixels: eight-way symmetric and closed, so a fill from the centre
// stays inside it.
void Circle(int cx, int cy, int radius, int colour) {
    const auto c = static_cast<uint8_t>(colour);
    if (radius < 0) radius = -radius;
    MarkChanged(cy - radius, cy + radius);
    int x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
        const std::pair<int, int> points[] = {{x, y}, {y, x}, {-y, x}, {-x, y},
                                              {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (auto [px, py] : points) Plot(cx + px, cy + py, c);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

// Scanline flood fill: a stack of seed points, each expanded to its whole run between border
// pixels, then the rows above and below scanned for new runs. Pixels already in the fill colour
// count as done, so an area is visited once and the time is linear in its size.
void Paint(int x, int y, int fill, int border) {
    if (!OnScreen(x, y)) return;
    const auto f = static_cast<uint8_t>(fill), b = static_cast<uint8_t>(border);
    auto at = [](int px, int py) -> uint8_t& { return Pixels[static_cast<size_t>(py) * ScreenWidth + px]; };
    if (at(x, y) == b) return;
    MarkAllChanged();
    // Where fill and border differ, a filled pixel must still stop the fill, or it loops forever;
    // a visited map keeps the walk finite whatever the colours are. A pixel is visited when it
    // holds this call's stamp, so the map is cleared only when the stamps wrap, once in 255
    // calls, not on every call (the tile fill calls this once per cell). A byte a stamp keeps the
    // map to the size of the screen.
    static std::array<uint8_t, ScreenBytes> visited;
    static uint8_t stamp = 0;
    if (++stamp == 0) {
        visited.fill(0);
        stamp = 1;
    }
    // The seeds' stack is kept from call to call: no allocation, and no cleanup to run, per fill.
    static std::vector<std::pair<int, int>> seeds;
    seeds.assign(1, {x, y});
    auto open = [&](int px, int py) {
        return at(px, py) != b && visited[static_cast<size_t>(py) * ScreenWidth + px] != stamp;
    };
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && open(left - 1, sy)) --left;
        while (right < ScreenWidth - 1 && open(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) {
            at(px, sy) = f;
            visited[static_cast<size_t>(sy) * ScreenWidth + px] = stamp;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= ScreenHeight) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun) seeds.emplace_back(px, ny);
                inRun = o;
            }
        }
    }
}

int BlockImageWords(int width, int height) { return 2 + (width * height + 1) / 2; }

uint8_t BlockByte(const BlockImage& image, size_t index) {
    const size_t word = index / 2;
    if (word >= image.size()) return 0;
    const auto w = static_cast<uint16_t>(image[word]);
    return static_cast<uint8_t>(index % 2 ? w >> 8 : w & 0xFF);
}

void AppendBlockBytes(const BlockImage& image, size_t index, size_t count, std::vector<uint8_t>& out) {
    const size_t at = out.size();
    out.resize(at + count);
    for (size_t k = 0; k < count; ++k) out[at + k] = BlockByte(image, index + k);
}

void SetBlockByte(BlockImage& image, size_t index, uint8_t value) {
    const size_t word = index / 2;
    if (word >= image.size()) return;
    auto w = static_cast<uint16_t>(image[word]);
    w = index % 2 ? static_cast<uint16_t>((w & 0x00FF) | (value << 8))
                  : static_cast<uint16_t>((w & 0xFF00) | value);
    image[word] = static_cast<int16_t>(w);
}

void GetBlock(int x1, int y1, int x2, int y2, BlockImage& image) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int width = x2 - x1 + 1, height = y2 - y1 + 1;
    if (static_cast<long>(image.size()) < BlockImageWords(width, height)) {
        RaiseError(RunError::IllegalFunctionCall);
        return;
    }
    image[0] = static_cast<int16_t>(width * 8);
    image[1] = static_cast<int16_t>(height);
    size_t index = 4;
    if constexpr (std::endian::native == std::endian::little) {
        // The image's bytes are its words' bytes in memory order: whole rows are copied.
        uint8_t* bytes = reinterpret_cast<uint8_t*>(image.data());
        for (int y = y1; y <= y2; ++y, index += static_cast<size_t>(width)) {
            uint8_t* row = bytes + index;
            std::fill_n(row, width, uint8_t{0});
            if (y < 0 || y >= ScreenHeight) continue;
            const int from = std::max(x1, 0), to = std::min(x2, ScreenWidth - 1);
            if (from <= to)
                std::memcpy(row + (from - x1), &Pixels[static_cast<size_t>(y) * ScreenWidth + from], to - from + 1);
        }
        return;
    }
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x, ++index)
            SetBlockByte(image, index, OnScreen(x, y) ? Pixels[static_cast<size_t>(y) * ScreenWidth + x] : 0);
}

void PutBlock(int x, int y, const BlockImage& image, PutAction action) {
    if (image.size() < 2) return;
    const int width = static_cast<uint16_t>(image[0]) / 8;
    const int height = static_cast<uint16_t>(image[1]);
    const size_t bytes = image.size() * 2;
    MarkChanged(y, y + height - 1);
    if constexpr (std::endian::native == std::endian::little) {
        // Whole visible runs of each row at once; the image's bytes are its words' bytes.
        const uint8_t* data = reinterpret_cast<const uint8_t*>(image.data());
        for (int row = 0; row < height; ++row) {
            const size_t rowStart = 4 + static_cast<size_t>(row) * width;
            if (rowStart >= bytes) break;
            const int py = y + row;
            if (py < 0 || py >= ScreenHeight) continue;
            const int first = std::max(0, -x);
            const int last = std::min({width, ScreenWidth - x, static_cast<int>(std::min<size_t>(bytes - rowStart, INT32_MAX))});
            if (first >= last) continue;
            uint8_t* dest = &Pixels[static_cast<size_t>(py) * ScreenWidth + x + first];
            const uint8_t* source = data + rowStart + first;
            if (action == PutAction::Xor)
                for (int i = 0; i < last - first; ++i) dest[i] ^= source[i];
            else
                std::memcpy(dest, source, static_cast<size_t>(last - first));
        }
        return;
    }
    for (int row = 0; row < height; ++row) {
        const size_t rowStart = 4 + static_cast<size_t>(row) * width;
        if (rowStart >= bytes) break;
        for (int col = 0; col < width; ++col) {
            const size_t index = rowStart + col;
            if (index >= bytes) break;
            const int px = x + col, py = y + row;
            if (!OnScreen(px, py)) continue;
            uint8_t& dest = Pixels[static_cast<size_t>(py) * ScreenWidth + px];
            const uint8_t value = BlockByte(image, index);
            dest = action == PutAction::Xor ? static_cast<uint8_t>(dest ^ value) : value;
        }
    }
}

}  // namespace moxil
