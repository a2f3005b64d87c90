// Whole-screen pictures (.gfx, as moxil.gfx): a block-save file whose data is the 320 x 200
// screen row by row, read through the suite's own reader and written as the suite writes it.
#pragma once
#include <string>

#include "convert/picture.h"

namespace moxil::convert {

struct ScreenFileContent {
    Picture Screen;     // 320 x 200
    size_t Bytes = 0;   // the data bytes the file gave; the rest of the screen is colour 0
};

ScreenFileContent ReadScreenFile(const std::string& path);
// Refuses any picture but 320 x 200.
void WriteScreenFile(const std::string& path, const Picture& screen);

}  // namespace moxil::convert
