// The title lines of the editors.
#include "shell/title_lines.h"

#include "platform/numbers.h"
#include "platform/screen.h"
#include "shell/font_text.h"

namespace moxil {

// The fill comes first because a shorter text, being centred, would leave both ends of a longer
// one showing.
void DrawTitleLine(const std::string& text) {
    BoxFill(30, 1, 280, 9, 24);
    Font(text, -1, 2, 1);
}

void DrawFontTitle(const std::string& name) { DrawTitleLine("FontFile: " + name); }

void DrawMapTitle(const std::string& name, int16_t width, int16_t height) {
    // No space follows the colon because Str's place for the sign already supplies one.
    DrawTitleLine("MapFile: " + name + "  Map Size:" + Str(width) + " x " + Str(height));
}

void DrawLoadedMapTitle(const std::string& name, int16_t width, int16_t height) {
    DrawTitleLine("MapFile: " + name + "  Map Size:" + Str(width) + "x" + std::to_string(height));
}

}  // namespace moxil
