// moxil-icon SOURCE_DIR OUT_DIR: writes the desktop icon as OUT_DIR/<size>/moxil.png for each
// size a desktop entry is offered in, from the same text sources as the interface files.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "assets/generator/assets.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    using namespace moxil::assets;
    if (argc != 3) {
        std::fprintf(stderr, "usage: moxil-icon SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    try {
        const Workspace workspace = BuildWorkspace(argv[1]);
        const Picture icon = AppIcon(workspace);
        for (int size : {48, 128, 256}) {
            const Picture big = Enlarged(icon, size / icon.Width);
            std::vector<uint8_t> pixels;
            for (int p : big.Pixels) pixels.push_back(static_cast<uint8_t>(p == Transparent ? 0 : p));
            const std::filesystem::path dir = std::filesystem::path(argv[2]) / std::to_string(size);
            std::filesystem::create_directories(dir);
            const std::string path = (dir / "moxil.png").string();
            if (moxil::WriteIndexedPng(path, big.Width, big.Height, pixels.data(), workspace.Palette)) {
                std::fprintf(stderr, "moxil-icon: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moxil-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
