// The title line over an editor's menu bar, and the one routine for each line it shows: what the
// font and map editors show there, and what the file dialog shows after one of their loads or saves.
#pragma once
#include <cstdint>
#include <string>

namespace moxil {

// `text` on the menu bar's face, from (2, 1), over what the line showed before.
void DrawTitleLine(const std::string& text);

// Glyvane's: "FontFile: " and the font file's name.
void DrawFontTitle(const std::string& name);
// Terrano's: "MapFile: ", the name, "  Map Size:", the width, " x " and the height, each number
// with the place of its sign (" 20 x  12").
void DrawMapTitle(const std::string& name, int16_t width, int16_t height);
// What a map load shows until Terrano redraws its own: the size as width "x" height, the height
// without the place of its sign (" 20x12").
void DrawLoadedMapTitle(const std::string& name, int16_t width, int16_t height);

}  // namespace moxil
