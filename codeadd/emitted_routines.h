// The BASIC text the code generator appends to a user's game: one fixed list of lines for each
// kind of code (tile loaders, font loader and text routine, map loader, palette loader, fades).
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace moxil {

enum class CodeKind { Sprite, Font, Map, Pal, Fade };

// The kind named by a Utility item's string ("Sprite", "Font", "Map", "Pal", "Fade"); none for
// any other string (the wallpaper has no text).
std::optional<CodeKind> CodeKindNamed(const std::string& kind);

// The kind's lines in order, without line ends. Line 2 of "Sprite", "Font" and "Map" is the test
// line that the generator's target check writes in its place.
std::span<const std::string_view> RoutineLines(CodeKind kind);

// Whether the kind's line 2 is the second test line (the loaders with a "'Created with" line).
bool HasSecondTestLine(CodeKind kind);

// The line every append starts with; the user deletes it once the game compiles.
constexpr std::string_view TestLine = "'Delete this line (MOXIL 2 test)";

}  // namespace moxil
