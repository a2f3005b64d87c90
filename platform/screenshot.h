// Screenshots taken by the user: the frame as an 8-bit indexed PNG with the palette of the
// moment, under the next free numbered name in a directory.
#pragma once
#include <cstdint>
#include <string>

#include "platform/png.h"

namespace moxil {

// "moxil-001.png" for 1.
std::string ScreenshotName(int number);
// One past the highest number already taken by a screenshot in `dir` (1 when there is none).
int NextScreenshotNumber(const std::string& dir);
// Writes the 320 x 200 frame into `dir` under the next name. Returns the name, or "" when the
// file cannot be written. An existing file is never replaced.
std::string SaveScreenshot(const std::string& dir, const uint8_t* pixels, const DacPalette& palette);

}  // namespace moxil
