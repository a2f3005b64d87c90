// With no display, the window program says so instead of drawing into a window nobody sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace moxil {
namespace {

TEST(SdlDisplay, NoDisplayIsAnErrorNotAnInvisibleWindow) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is at hand";
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    const auto backend = SdlBackend::Open({}, error);
    if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace moxil
