// Pixova's Help menu. Restore redraws the whole editor screen around the tile on screen: the tile
// is the user's work, strokes and all, and comes back as it was.
#include "draw/tile_help.h"

#include "draw/editor_screen.h"
#include "draw/tile_state.h"
#include "platform/keyboard.h"
#include "shell/font_text.h"
#include "shell/help.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {
namespace {

enum class HelpChoice { None, Restore, Help, About };

void Restore() {
    MouseDriver(2);
    // Kept aside rather than read from TileBuffer, which most tools leave behind the preview.
    const BlockImage tile = PreviewImage();
    DrawDesktop(4);
    DrawEditorScreen();
    DrawGrid();
    PutBlock(Tile.PreviewX + 1, 14, tile);
    RepaintGrid();
    MouseDriver(1);
}

}  // namespace

void TileHelpMenu() {
    int16_t x = 285;
    OpenMenu(Shared.MenuItems[9], x, 4);

    // Rows in the order of the choices after None.
    static constexpr MenuRow Rows[] = {{13, 23, "Restore", 14}, {23, 33, "Read Help", 24}, {36, 46, "About", 37}};
    const int row = TrackMenu(Rows);
    const HelpChoice chosen = row < 0 ? HelpChoice::None : static_cast<HelpChoice>(row + 1);

    Backdrop(Shared.MenuX, 0, Shared.MenuX, 0, BackdropOp::Put);
    switch (chosen) {
        case HelpChoice::Restore: Restore(); break;
        case HelpChoice::Help: ShowHelp("Pixova"); break;
        case HelpChoice::About: AboutBox(); break;
        case HelpChoice::None: break;
    }
}

void AboutBox() {
    Backdrop(80, 65, 230, 104, BackdropOp::Get);
    MouseDriver(2);
    DrawBox(80, 65, 230, 104, 0);
    DrawBox(82, 67, 228, 102, 1);
    Font("Pixova, from Moxil", -1, 75, 1);
    Font("made by the Moxil team", -1, 87, 4);
    while (InKey().empty()) {
    }
    Backdrop(80, 65, 80, 65, BackdropOp::Put);
    MouseDriver(1);
}

}  // namespace moxil
