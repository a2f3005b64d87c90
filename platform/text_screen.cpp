// Text output in the system font and the fatal text screen.
#include "platform/text_screen.h"

#include <algorithm>
#include <cstdio>

#include "platform/backend.h"
#include "platform/dac.h"
#include "platform/run_over.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace moxil {
namespace {
bool TextMode = false;
int CursorRow = 1;

void DrawGlyph(int x, int y, int code) {
    const uint8_t* rows = SystemGlyph(code);
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) PSet(x + b, y + r, rows[r] & (0x80 >> b) ? 15 : 0);
}
}  // namespace

void PrintAt(int row, int column, const std::string& text) {
    int x = (column - 1) * 8;
    for (unsigned char ch : text) {
        DrawGlyph(x, (row - 1) * 8, ch);
        x += 8;
    }
}

// Long text wraps at the last blank that fits a row, or mid-word when a word is longer than a row.
void PrintLine(const std::string& text) {
    size_t start = 0;
    do {
        if (CursorRow > TextRows) {
            // The screen scrolls up one text row.
            uint8_t* memory = ScreenMemory();
            std::copy(memory + ScreenWidth * 8, memory + ScreenBytes, memory);
            BoxFill(0, ScreenHeight - 8, ScreenWidth - 1, ScreenHeight - 1, 0);
            CursorRow = TextRows;
        }
        size_t length = std::min<size_t>(TextColumns, text.size() - start);
        if (start + length < text.size()) {
            const size_t blank = text.rfind(' ', start + length);
            if (blank != std::string::npos && blank > start) length = blank - start + 1;
        }
        PrintAt(CursorRow++, 1, text.substr(start, length));
        start += length;
    } while (start < text.size());
}

void SetTextScreen() {
    TextMode = true;
    CursorRow = 1;
    ClearScreen(0);
}

void SetGraphicsScreen() {
    TextMode = false;
    CursorRow = 1;
    ClearScreen(0);
    ResetDac();
}

bool InTextMode() { return TextMode; }

void FatalText(const std::string& message, int blankLines) {
    SetTextScreen();
    for (int i = 0; i < blankLines; ++i) PrintLine("");
    PrintLine(message);
    std::fprintf(stderr, "moxil: %s\n", message.c_str());
    PresentNow();
    CurrentBackend().HoldFatalText();
    throw RunOver{1, message};
}

void EndProgram() {
    PresentNow();
    throw RunOver{0, ""};
}

}  // namespace moxil
