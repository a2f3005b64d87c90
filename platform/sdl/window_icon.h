// The icon the window carries on the desktop (the desktop entry's icon at 48 pixels), generated at
// build time from the same sources as the interface files.
#pragma once
#include <cstdint>

namespace moxil {

struct WindowIcon {
    int Width, Height;
    const uint32_t* Argb;  // Width x Height pixels, rows from the top
};
extern const WindowIcon SuiteWindowIcon;

}  // namespace moxil
