// What the shell tests share: a test font whose glyphs can be read back off the screen, a runner
// for routines headless, and small screen helpers.
//
// The readable font: a glyph keeps to columns 0..5, so the 6-pixel advance never overlaps. Row 0
// holds the low six bits of (code - 32) and row 1 bit 0 the seventh, so the text can be decoded;
// rows 2..7 carry a marker pixel in column 5, which shows every character (the space too) and
// the colour of each of those rows.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/script_backend.h"
#include "platform/screen.h"
#include "shell/shared.h"

namespace moxil::testing {

inline FontBitmap ReadableFont() {
    FontBitmap font{};
    for (int code = 32; code <= 122; ++code) {
        const int n = code - 32;
        uint8_t* rows = font.data() + 8 * n;
        rows[0] = static_cast<uint8_t>(n & 0x3F);
        rows[1] = static_cast<uint8_t>(n >> 6);
        for (int r = 2; r < 8; ++r) rows[r] = 0x20;
    }
    return font;
}

// Every glyph an 8 x 8 block: shows where drawing starts and what colour each row gets.
inline FontBitmap SolidFont() {
    FontBitmap font;
    font.fill(0xFF);
    return font;
}

// Runs `program` headless from the start state with the readable font loaded; the program may
// end before the script does (tests look at the state it leaves).
inline PlayResult Headless(const std::string& script, const std::function<void()>& program) {
    return PlayScript(script, [&] {
        ResetShared();
        Shared.FontData = ReadableFont();
        program();
    });
}

struct ReadText {
    int X = -1;                     // where the first character starts
    std::string Text;               // the characters read
    std::array<int, 8> Colours{};   // the colours of rows 2..7 of the first character (0, 1 unused)
};

// Reads a line drawn in the readable font with its top at `y`, starting at the first marker
// pixel from `fromX` on that differs from `background`. Reading stops at the first cell without
// a marker or at `toX`.
inline ReadText ReadLine(int y, int background, int fromX = 0, int toX = ScreenWidth - 1) {
    ReadText read;
    int marker = -1;
    for (int x = fromX; x <= toX && marker < 0; ++x)
        if (Point(x, y + 7) != background) marker = x;
    if (marker < 0) return read;
    read.X = marker - 5;
    for (int r = 2; r < 8; ++r) read.Colours[static_cast<size_t>(r)] = Point(marker, y + r);
    for (int x = read.X; x + 5 <= toX && Point(x + 5, y + 7) != background; x += 6) {
        int n = 0;
        for (int b = 0; b < 6; ++b)
            if (Point(x + b, y) != background) n |= 1 << b;
        if (Point(x, y + 1) != background) n |= 64;
        read.Text += static_cast<char>(32 + n);
    }
    return read;
}

}  // namespace moxil::testing
