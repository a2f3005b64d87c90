// The suite's spine: start-up, the main screen and its menu bar, and the drop-downs that open the
// editors, the code generator, the help pages and the way out.
#include "app/program.h"

#include <cstdint>
#include <span>
#include <string>

#include "app/main_screen.h"
#include "codeadd/code_generator.h"
#include "codeadd/codeadd_state.h"
#include "draw/tile_state.h"
#include "files/file_dialog.h"
#include "font/font_state.h"
#include "map/map_state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text_screen.h"
#include "shell/dialogs.h"
#include "shell/font_text.h"
#include "shell/help.h"
#include "shell/palette.h"
#include "shell/screens.h"
#include "shell/shared.h"
#include "shell/unsaved_work.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {
namespace {

// The open drop-down, as the main menu keeps it in StatusFlag.
constexpr int16_t NoMenu = -1, UtilityMenu = 0, WindowMenu = 1, HelpMenu = 2;

constexpr MenuRow WindowRows[] = {
    {13, 23, "Tile Editor", 14}, {23, 33, "Glyvane", 24}, {33, 43, "Terrano", 34}, {46, 56, "Exit", 47}};
constexpr MenuRow UtilityRows[] = {{13, 23, "Tile Code", 14},    {23, 33, "Font Code", 24},
                                   {33, 43, "Map Code", 34},     {43, 53, "Palette Code", 44},
                                   {53, 63, "Fade Code", 54},    {66, 76, "Wallpaper", 67}};
constexpr MenuRow HelpRows[] = {{13, 23, "Tile Help", 14}, {23, 33, "Font Help", 24}, {33, 43, "Map Help", 34}};

enum class After { MenuBar, Rebuild };

void BuildMainScreen() {
    ClearScreen(0);
    LoadFont(InterfacePath("moxil.qbf"));
    InitShared();
    DrawMainScreen();
    ChangeDirectory(Shared.StartDir);
    Shared.ErrorCode = "LostFile";
    Shared.StatusFlag = 0;
    Fade("in", 5);
    LoadPal(InterfacePath("moxil.pal"));
}

void PollMouse() { MouseDriver(3); }

// Waits for a click on a title and opens its drop-down; StatusFlag tells which one is open.
void MenuBar() {
    for (;;) {
        for (;;) {
            PollMouse();
            if (InKey() == "\x1b") Credits();
            if (Shared.MouseButtons == 1 && Shared.MouseX >= 3 && Shared.MouseX <= 309 && Shared.MouseY >= 2 &&
                Shared.MouseY <= 9)
                break;
        }
        do PollMouse();
        while (Shared.MouseButtons != 0);
        if (Shared.MouseY > 9 || (Shared.MouseX >= 46 && Shared.MouseX <= 56)) continue;
        Shared.StatusFlag = NoMenu;
        int16_t x = 0;
        if (Shared.MouseX < 46) {
            x = 3;
            OpenMenu(Shared.MenuItems[1], x, 6);
            Shared.StatusFlag = WindowMenu;
        }
        if (Shared.MouseX >= 57 && Shared.MouseX <= 104 && Shared.MouseY < 10) {
            x = 56;
            OpenMenu(Shared.MenuItems[2], x, 7);
            Shared.StatusFlag = UtilityMenu;
        }
        if (Shared.MouseX >= 286 && Shared.MouseX <= 309 && Shared.MouseY < 10) {
            x = 285;
            OpenMenu(Shared.MenuItems[10], x, 4);
            Shared.StatusFlag = HelpMenu;
        }
        if (Shared.StatusFlag != NoMenu) return;
    }
}

std::span<const MenuRow> RowsOf(int16_t menu) {
    switch (menu) {
        case WindowMenu: return WindowRows;
        case UtilityMenu: return UtilityRows;
        case HelpMenu: return HelpRows;
        default: return {};
    }
}

void CloseMenu() { Backdrop(Shared.MenuX, 0, 0, 0, BackdropOp::Put); }

// What a click on a row does; returns what the main loop does next.
After Choose(int16_t menu, size_t row) {
    if (menu == WindowMenu) {
        static const char* const editors[] = {"Pixova", "Glyvane", "Terrano"};
        if (row == 3) Credits();
        ChangeTo(editors[row]);
        return After::Rebuild;
    }
    if (menu == HelpMenu) {
        static const char* const pages[] = {"Pixova", "Glyvane", "Terrano"};
        CloseMenu();
        ShowHelp(pages[row]);
        return After::MenuBar;
    }
    static const char* const kinds[] = {"Sprite", "Font", "Map", "Pal", "Fade", "Wallpaper"};
    CodeGenerator(kinds[row]);
    return After::MenuBar;
}

// Highlights the row under the pointer until the pointer leaves the menu or the button is pressed.
After DropDown() {
    const int16_t menu = Shared.StatusFlag;
    const int row = TrackMenu(RowsOf(menu));
    if (row >= 0) return Choose(menu, static_cast<size_t>(row));
    CloseMenu();
    return After::MenuBar;
}

// The interface font and palette must be readable and whole before they are loaded: without
// them the suite would show no text or a black screen, so a missing, unreadable or too short one
// ends the program with the missing-file text, as a missing interface picture does.
void RequireInterfaceFile(const std::string& name, long minimumLength) {
    BasicFile file;
    if (!file.Open(name, FileMode::Input)) return;  // the error box has already ended the run
    const long length = file.Length();
    file.Close();
    if (length < minimumLength) RaiseError(RunError::FileNotFound);
}

}  // namespace

void ResetProgramState() {
    ResetShared();
    ResetTileEditor();
    ResetFontEditor();
    ResetMapEditor();
    ResetCodeGenerator();
    ResetFileDialog();
    ClearAllUnsavedWork();
}

void SetUpProgram() {
    ResetProgramState();
    InstallErrorTrap();
    SetGraphicsScreen();
    Shared.ErrorCode = "LostFile";
    Shared.StartDir = CurrentDirectory();
    RequireInterfaceFile("moxil.qbf", static_cast<long>(FontBytes));
    LoadFont("moxil.qbf");
    RequireInterfaceFile("moxil.pal", 1);
    LoadPal("moxil.pal");
    InstallCloseGuard();
}

void RunProgram() {
    SetUpProgram();
    Welcome();
    Fade("out", 5);
    for (;;) {
        BuildMainScreen();
        for (;;) {
            MenuBar();
            if (DropDown() == After::Rebuild) break;
        }
    }
}

}  // namespace moxil
