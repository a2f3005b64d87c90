// The directory browser. The window is built once; its panels and lists are rebuilt after every
// directory change and every typed mask. The file rows hold the names matching the mask (hidden
// dot-files left out, as a plain directory listing leaves out hidden files), the directory rows
// ".." and every subdirectory. A click on a row highlights it, a second click on it chooses.
#include "browser/dir_browser.h"

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "shell/dialogs.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {

BrowserState Browser;

namespace {

enum class Outcome { Stay, Rebuild, End };

// The longest path the path line shows whole: 35 characters of 6 pixels from x 54.
constexpr size_t PathShown = 35;

bool Inside(int x1, int x2, int y1, int y2) {
    return Shared.MouseX >= x1 && Shared.MouseX <= x2 && Shared.MouseY >= y1 && Shared.MouseY <= y2;
}

const std::string& FileRowName(int index) {
    static const std::string none;
    return index >= 1 && static_cast<size_t>(index) < Browser.FileNames.size() ? Browser.FileNames[index] : none;
}

const std::string& DirRowName(int index) {
    static const std::string none;
    return index >= 1 && static_cast<size_t>(index) < Browser.DirNames.size() ? Browser.DirNames[index] : none;
}

void DrawFileRows() {
    const int rows = std::min<int>(FileRows, std::max<int>(Browser.FileCount, 1));
    for (int i = 1; i <= rows; ++i) Font(FileRowName(Browser.FileTop + i), 62, 10 * i + 62, 4);
}

void DrawDirRows() {
    const int rows = std::min<int>(DirRows, Browser.DirCount);
    for (int i = 1; i <= rows; ++i) Font(DirRowName(Browser.DirTop + i), 162, 10 * i + 42, 239);
}

void DrawPanels(const std::string& mask) {
    DrawBox(60, 50, 150, 60, 3);
    DrawBox(60, 70, 150, 140, 3);
    DrawBox(160, 50, 260, 140, 3);
    DrawBox(52, 147, 268, 157, 3);
    // Line up, page up, page down, line down beside each list.
    for (int x : {143, 253}) {
        const int top = x == 143 ? 71 : 51;
        DrawBox(x, top, x + 6, top + 6, 0);
        DrawBox(x, top + 7, x + 6, top + 13, 0);
        DrawBox(x, 126, x + 6, 132, 0);
        DrawBox(x, 133, x + 6, 139, 0);
    }
    Font("^", 144, 72, 1);
    Font("^", 254, 52, 1);
    Font("^", 144, 79, 129);
    Font("^", 254, 59, 129);
    Font("&", 144, 133, 1);
    Font("&", 254, 133, 1);
    Font("&", 144, 126, 129);
    Font("&", 254, 126, 129);
    Font(mask, 61, 52, 1);
    Font(KeepEnd(CurrentDirectory(), PathShown), 54, 149, 128);
}

// Both listings, read afresh from the current directory.
void ReadListings(const std::string& mask) {
    const std::string here = CurrentDirectory();
    Browser.FileNames.assign(1, "");
    Browser.FileFull.assign(1, "");
    for (const std::string& name : ListFiles(here, mask)) {
        if (name.empty() || name[0] == '.') continue;
        Browser.FileNames.push_back(ShownFileName(name));
        Browser.FileFull.push_back(name);
    }
    Browser.FileCount = static_cast<int>(Browser.FileNames.size() - 1);
    if (Browser.FileCount == 0) {
        Browser.FileNames.push_back(".");
        Browser.FileFull.push_back(".");
    }

    Browser.DirNames.assign({"", ".."});
    Browser.DirFull.assign({"", ".."});
    for (const std::string& name : ListDirectories(here)) {
        Browser.DirNames.push_back(ShownDirName(name));
        Browser.DirFull.push_back(name);
    }
    Browser.DirCount = static_cast<int>(Browser.DirNames.size());
}

void Build(const std::string& mask) {
    DrawPanels(mask);
    Browser.FileTop = Browser.DirTop = 0;
    ReadListings(mask);
    DrawFileRows();
    DrawDirRows();
    MouseDriver(1);
}

void ScrollFiles(int step) {
    BoxFill(61, 71, 142, 139, 24);
    int top = Browser.FileTop + step;
    if (step > 0) top = std::max(0, std::min(top, Browser.FileCount - FileRows));
    Browser.FileTop = std::max(0, top);
    DrawFileRows();
}

void ScrollDirs(int step) {
    BoxFill(161, 51, 252, 139, 24);
    int top = Browser.DirTop + step;
    if (step > 0) top = std::max(0, std::min(top, Browser.DirCount - (DirRows - 1)));
    Browser.DirTop = std::max(0, top);
    DrawDirRows();
}

// The row whose band holds y: bands of 7 pixels every 10 from `first`; 0 in the gaps.
int RowAt(int y, int first, int rows) {
    const int offset = y - first;
    if (offset < 0 || offset % 10 > 6) return 0;
    const int row = offset / 10 + 1;
    return row <= rows ? row : 0;
}

Outcome NameField(std::string& mask) {
    BoxFill(61, 51, 149, 59, 24);
    Box(59, 49, 151, 61, 227);
    Shared.EntryMode = "DirList";
    int16_t length = 13;
    const std::string typed = GetText(62, 51, length);
    Shared.EntryText = typed;
    if (typed.rfind("*.", 0) == 0) {
        mask = typed;
        Shared.TileMask = typed;
        return Outcome::Rebuild;
    }
    if (typed.empty() || typed == "ESC") {
        Box(59, 49, 151, 61, 24);
        return Outcome::Stay;
    }
    return Outcome::End;
}

Outcome Click(std::string& mask) {
    if (Inside(61, 149, 51, 59)) return NameField(mask);
    if (Inside(143, 149, 78, 84)) ScrollFiles(-FileRows);
    else if (Inside(143, 149, 126, 132)) ScrollFiles(FileRows);
    else if (Inside(143, 149, 71, 77)) ScrollFiles(-1);
    else if (Inside(143, 149, 133, 139)) ScrollFiles(1);
    else if (Inside(253, 259, 126, 132)) ScrollDirs(DirRows - 1);
    else if (Inside(253, 259, 58, 64)) ScrollDirs(-(DirRows - 1));
    else if (Inside(253, 259, 133, 139)) ScrollDirs(1);
    else if (Inside(253, 259, 51, 57)) ScrollDirs(-1);
    else if (Inside(61, 142, 71, 139)) {
        const int visible = std::min<int>(FileRows, std::max<int>(Browser.FileCount, 1));
        const int row = RowAt(Shared.MouseY, 71, visible);
        if (row != 0 && PickFile(Browser.FileTop + row, 61 + 10 * row)) return Outcome::End;
    } else if (Inside(161, 252, 51, 139)) {
        const int row = RowAt(Shared.MouseY, 51, std::min<int>(DirRows, Browser.DirCount));
        if (row != 0 && Browser.DirTop + row <= Browser.DirCount && PickDir(Browser.DirTop + row, 41 + 10 * row))
            return Outcome::Rebuild;
    }
    return Outcome::Stay;
}

}  // namespace

std::string ShownFileName(const std::string& name) {
    if (name.size() <= FileNameShown) return name;
    return name.substr(0, 6) + "~1." + name.substr(name.size() - 3);
}

std::string ShownDirName(const std::string& name) {
    if (name.size() <= DirNameShown) return name;
    return name.substr(0, DirNameShown - 2) + "~1";
}

bool PickFile(int index, int y) {
    // Rows past the end of the list hold no name and choose nothing.
    if (index < 1 || index > std::max<int>(Browser.FileCount, 1)) return false;
    const std::string& shown = Browser.FileNames[index];
    HoverItem(shown, 61, y);
    if (Shared.MouseButtons & 1) {
        const std::string& name = Browser.FileFull[index];
        Shared.EntryText = name;
        return name != "bgtile.til" && name != ".";
    }
    // The pointer left the row: the row goes back to plain list text and nothing is chosen.
    MouseDriver(2);
    BoxFill(61, y, 142, y + 8, 24);
    Font(shown, 62, y + 1, 4);
    MouseDriver(1);
    return false;
}

bool PickDir(int index, int y) {
    if (index < 1 || static_cast<size_t>(index) >= Browser.DirNames.size()) return false;
    const std::string& shown = Browser.DirNames[index];
    HoverItem(shown, 161, y);
    if (!(Shared.MouseButtons & 1)) {
        MouseDriver(2);
        BoxFill(161, y, 252, y + 8, 24);
        Font(shown, 162, y + 1, 239);
        MouseDriver(1);
        return false;
    }
    const std::string& name = Browser.DirFull[index];
    const std::string here = CurrentDirectory();
    if (IsRootDirectory(here)) {
        if (name == "..") {
            // Nowhere to go: the row goes back to plain list text.
            BoxFill(161, y, 252, y + 8, 24);
            Font(shown, 162, y + 1, 239);
            return false;
        }
        ChangeDirectory(here + name);
    } else {
        ChangeDirectory(here + "/" + name);
    }
    return true;
}

void DirBrowser(std::string& mask) {
    MouseDriver(2);
    Backdrop(50, 40, 270, 159, BackdropOp::Get);
    // An error box inside the browser saves its own rectangle into the one backdrop buffer; the
    // browser keeps its own copy so that closing it still puts back what lay under the window.
    const BlockImage under = Shared.BackdropBuffer;
    int16_t x1 = 50, y1 = 40, x2 = 270, y2 = 159;
    ZoomBox(x1, y1, x2, y2);
    DrawBox(50, 40, 270, 159, 0);
    Build(mask);

    for (;;) {
        MouseDriver(3);
        if (Shared.MouseButtons & 1) {
            MouseDriver(2);
            const Outcome outcome = Click(mask);
            if (outcome == Outcome::End) {
                MouseDriver(1);
                break;
            }
            if (outcome == Outcome::Rebuild) {
                Build(mask);
                // The press that changed the lists must not act on the new rows too.
                do MouseDriver(3);
                while (Shared.MouseButtons & 1);
            } else {
                MouseDriver(1);
                Delay(0.125f);
            }
        }
        if (InKey() == "\x1b") {
            Shared.EntryText = "Esc";
            break;
        }
    }

    Browser = BrowserState{};
    Shared.BackdropBuffer = under;
    Backdrop(50, 40, 0, 0, BackdropOp::Put);
}

}  // namespace moxil
