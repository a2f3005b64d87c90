// The generator box: the kind's description and routine names, a key to go on (Esc leaves), the
// browser on "*.bas", the target check, then the whole text appended to the same file in one
// write. A refused or failed target brings the box back; a file only ever gains complete
// routines, or is left exactly as it was.
#include "codeadd/code_generator.h"

#include <array>
#include <string_view>

#include "browser/dir_browser.h"
#include "codeadd/emitted_routines.h"
#include "formats/code_target.h"
#include "shell/dialogs.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

constexpr int DescriptionColour = 226, RoutineColour = 248;

struct RoutineName {
    std::string_view Text;
    int Y;
};

struct KindText {
    std::array<std::string_view, 5> Description;  // drawn from y 70 down, 10 apart; "" ends it
    std::array<RoutineName, 2> Routines;          // an empty text is not drawn
};

KindText TextOf(CodeKind kind) {
    switch (kind) {
        case CodeKind::Sprite:
            return {{"This code searches for all files", "with a given extension, and loads",
                     "them into the Tile array.  KUDRA", "added as well, may be removed",
                     "if tiles aren't saved using KUDRA"},
                    {{{"SUB LoadTiles", 120}, {"Tile(Arsize, NumTiles)", 130}}}};
        case CodeKind::Font:
            return {{"This code will load a font into", "FontData STRING array. Use - and",
                     "'+' to fade the font up and down"},
                    {{{"SUB Font (Text$, x, y, colr%)", 100}, {"SUB LoadFont (Fon$)", 110}}}};
        case CodeKind::Map:
            return {{"This code will load a map into", "the Map(MapX,MapY) array"}, {{{"SUB LoadMap (Map$)", 100}}}};
        case CodeKind::Pal:
            return {{"Like all the others, this code", "will load a .pal and change the",
                     "colors. Array nessesary for", "Fading the screen"},
                    {{{"SUB LoadPal (Pal$)", 110}, {"PalArray(0 to 255,1 to 3)", 120}}}};
        case CodeKind::Fade:
            return {{"Cool new one sub fade rountin to", "fade the screen in and out and a", "given speed."},
                    {{{"SUB Fade (InOut$, speed)", 100}, {"SUB Delay (howlong!)", 110}}}};
    }
    return {};
}

void DrawKindText(CodeKind kind) {
    const KindText text = TextOf(kind);
    int y = 70;
    for (std::string_view line : text.Description) {
        if (line.empty()) break;
        Font(std::string(line), 55, y, DescriptionColour);
        y += 10;
    }
    for (const RoutineName& routine : text.Routines)
        if (!routine.Text.empty()) Font(std::string(routine.Text), 65, routine.Y, RoutineColour);
}

// The box every kind shares, then the kind's own lines; the pointer is shown again at the end.
void DrawGeneratorBox(CodeKind kind) {
    DrawGeneratorPanel();
    Font("Utility Version 2", -1, 55, 28);
    DrawKindText(kind);
    Font("Press any key to continue", -1, 140, 124);
    MouseDriver(1);
}

void WriteLine(BasicFile& target, std::string_view line) {
    target.Print(std::string(line));
    target.EndLine();
}

// The kind's lines after the test line, and the close that writes them out. The loaders' second
// test line follows their first line and goes straight into the open file: a second look at the
// target could not refuse a file just appended to, and keeping it open makes the append one write.
bool AppendRoutines(CodeKind kind, BasicFile& target) {
    return WithoutFatalErrors([&] {
        const auto lines = RoutineLines(kind);
        for (size_t i = 0; i < lines.size(); ++i)
            WriteLine(target, i == 1 && HasSecondTestLine(kind) ? TestLine : lines[i]);
        target.Close();
    });
}

// The box, shown again after every refusal, until the text is written or the user leaves with Esc.
void GenerateCode(CodeKind kind) {
    for (;;) {
        DrawGeneratorBox(kind);
        if (WaitForKey() == "\x1b") return;
        std::string mask = "*.bas";
        DirBrowser(mask);
        if (Shared.EntryText == "Esc" || Shared.EntryText.empty()) {
            Shared.EntryText = "";
            continue;
        }
        BasicFile target;
        if (CheckTargetFile(Shared.EntryText, target) == 1 || !AppendRoutines(kind, target)) {
            Shared.EntryText = "";
            continue;
        }
        return;
    }
}

void RefuseBinarySource() {
    MouseDriver(2);
    Backdrop(60, 50, 260, 70, BackdropOp::Get);
    DrawBox(60, 50, 260, 70, 0);
    DrawBox(62, 52, 258, 68, 1);
    Font("+Sorry! This is a Binary File", -1, 55, 251);
    MouseDriver(1);
    WaitForKey();
    MouseDriver(2);
    Backdrop(60, 50, 0, 0, BackdropOp::Put);
    MouseDriver(1);
}

}  // namespace

void DrawGeneratorPanel() {
    Shared.EntryMode = "Sourcer";
    MouseDriver(2);
    DrawBox(50, 50, 255, 150, 0);
    DrawBox(52, 52, 253, 148, 1);
}

int CheckTargetFile(const std::string& name, BasicFile& target) {
    TargetForm form = TargetForm::Unreadable;
    WithoutFatalErrors([&] { form = ReadTargetForm(name); });
    if (form == TargetForm::Unreadable) return 1;
    if (form == TargetForm::BinarySource) {
        RefuseBinarySource();
        return 1;
    }
    const bool opened = WithoutFatalErrors([&] {
        if (target.Open(name, FileMode::Append)) WriteLine(target, TestLine);
    });
    return opened ? 0 : 1;
}

void CodeGenerator(const std::string& kind) {
    Backdrop(56, 0, 0, 0, BackdropOp::Put);
    int16_t x1 = 50, y1 = 50, x2 = 255, y2 = 150;
    ZoomBox(x1, y1, x2, y2);
    if (kind == "Wallpaper")
        ChooseWallpaper();
    else if (const auto code = CodeKindNamed(kind))
        GenerateCode(*code);
    DrawDesktop(1);
}

}  // namespace moxil
