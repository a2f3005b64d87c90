// Program-wide state that every part of the suite shares: the mouse state of the last status
// call, the status word and error selector, the text-field strings, the interface font, palette
// copy and pictures, and the menu strings. Each editor keeps its own state beside its code.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formats/block_files.h"
#include "formats/palette_files.h"
#include "platform/screen.h"

namespace moxil {

struct SharedState {
    std::string StartDir;
    std::string ErrorCode;
    // The error box sets it to 1; file code clears it before a risky step and tests it after.
    // The main menu keeps the open drop-down in it (-1 none, 0 Utility, 1 Window, 2 Help).
    int16_t StatusFlag = 0;
    int16_t MenuX = 0, MenuBottom = 0;
    int16_t MouseX = 0, MouseY = 0, MouseButtons = 0;

    std::string EntryText;  // what a text field holds; the browser's choice ("Esc" when cancelled)
    std::string EntryMode;  // "Sourcer", "DirList" or "FontPre"

    FontBitmap FontData{};  // the interface font
    FontBitmap EditFont{};  // the font being edited
    PaletteCopy PalArray{};

    BlockImage BackdropBuffer = BlockImage(1);
    BlockImage BgTile = BlockImage(115);
    BlockImage PalBar = BlockImage(146);
    std::array<BlockImage, 10> Icons{};  // pictures 1..9 of 615 words each (0 unused)
    std::array<int16_t, 5> ShadeColours{};

    std::array<std::string, 11> MenuItems{};  // 1..10
    std::array<std::string, 5> MenuTitles{};  // 1..4

    int16_t TileWidth = 16, TileHeight = 16;
    std::string TileMask = "*.til";

    SharedState() {
        for (size_t i = 1; i <= 9; ++i) Icons[i] = BlockImage(615);
    }
};

extern SharedState Shared;

// Puts the shared state back to its start values (the platform has its own reset).
void ResetShared();

// The defaults every editor starts from, set afresh each time the main screen is built. Only the
// main program knows every editor, so it registers the routine that sets them; an editor that
// must start over (New Sprite) asks for it here without naming the main program.
void RegisterEditorDefaults(void (*setDefaults)());
void SetEditorDefaults();

// A file that belongs to the start directory (the interface files, terrano.inf) by its path there,
// whichever directory a browser has made current since.
std::string InterfacePath(const std::string& name);

}  // namespace moxil
