// The suite's mouse pointer: an arrow with its hot spot at the top-left pixel, drawn over the
// presented frame (never into the screen array). 'X' is the outline, 'o' the fill.
#pragma once

namespace moxil {

constexpr int PointerWidth = 10, PointerHeight = 16;
constexpr const char* PointerShape[PointerHeight] = {
    "X.........",
    "XX........",
    "XoX.......",
    "XooX......",
    "XoooX.....",
    "XooooX....",
    "XoooooX...",
    "XooooooX..",
    "XoooooooX.",
    "XooooooooX",
    "XoooooXXXX",
    "XooXooX...",
    "XoX.XooX..",
    "XX..XooX..",
    "X....XooX.",
    ".....XXX..",
};

}  // namespace moxil
