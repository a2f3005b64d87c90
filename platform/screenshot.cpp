// Numbered screenshot files. Numbers only grow, so a directory listing by name is also the
// order in which the shots were taken, even after some were deleted.
#include "platform/screenshot.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/screen.h"

namespace moxil {
namespace {

constexpr const char* Prefix = "moxil-";
constexpr const char* Suffix = ".png";

// The number in a screenshot's name, or 0 for any other name.
int NumberOf(const std::string& name) {
    const std::string prefix = Prefix, suffix = Suffix;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}

}  // namespace

std::string ScreenshotName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%03d%s", Prefix, number, Suffix);
    return name;
}

int NextScreenshotNumber(const std::string& dir) {
    int highest = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        highest = std::max(highest, NumberOf(it->path().filename().string()));
    return highest + 1;
}

std::string SaveScreenshot(const std::string& dir, const uint8_t* pixels, const DacPalette& palette) {
    for (int number = NextScreenshotNumber(dir);; ++number) {
        const std::string name = ScreenshotName(number);
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        std::error_code error;
        if (std::filesystem::exists(path, error)) continue;  // a "moxil-01.png" of the user's
        return WriteIndexedPng(path.string(), ScreenWidth, ScreenHeight, pixels, palette) ? "" : name;
    }
}

}  // namespace moxil
