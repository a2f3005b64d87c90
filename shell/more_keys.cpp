// The "More Keys" page each editor shows for F1: the keys that step through its history (and, in
// Pixova, play a tile set), which its own help page does not list. It opens in the help box.
#include <string>

#include "shell/help.h"

namespace moxil {
namespace {

constexpr HelpLine HistoryLines[] = {
    {"Ctrl+Z........Step Back", 60, 65, 1},
    {"Ctrl+Y........Step Forward", 60, 75, 1},
    {"Ctrl+Shift+Z..Step Forward", 60, 85, 1},
    {"F1............This Page", 60, 95, 1},
};

constexpr HelpLine PixovaLines[] = {
    {"Pixova: More Keys", -1, 40, 192},
    {"Each change is one step:", -1, 50, 4},
    HistoryLines[0], HistoryLines[1], HistoryLines[2], HistoryLines[3],
    {"With a tile set loaded:", -1, 110, 4},
    {"Ctrl+P........Play From Image", 60, 120, 1},
    {"  + or -......Faster, Slower*", 60, 130, 1},
    {"  other key...Stop*", 60, 140, 1},
    {"* while playing", 60, 165, 1},
};

constexpr HelpLine GlyvaneLines[] = {
    {"Glyvane: More Keys", -1, 40, 192},
    {"Each change is one step:", -1, 50, 4},
    HistoryLines[0], HistoryLines[1], HistoryLines[2], HistoryLines[3],
    {"A step shows its character.", 60, 115, 1},
};

constexpr HelpLine TerranoLines[] = {
    {"Terrano: More Keys", -1, 40, 192},
    {"Each change is one step:", -1, 50, 4},
    HistoryLines[0], HistoryLines[1], HistoryLines[2], HistoryLines[3],
    {"Painting: a step a cell.", 60, 115, 1},
};

}  // namespace

void ShowMoreKeys(const std::string& editor) {
    if (editor == "Pixova") ShowHelpPage(PixovaLines);
    else if (editor == "Glyvane") ShowHelpPage(GlyvaneLines);
    else if (editor == "Terrano") ShowHelpPage(TerranoLines);
}

}  // namespace moxil
