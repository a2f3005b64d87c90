// moxil-assets SOURCE_DIR WORKSPACE_DIR [CONTACT_SHEET.png]: writes the interface files and the
// sample workspace from the text sources, and optionally the contact sheet at twice the size.
#include <cstdio>
#include <exception>

#include "assets/generator/assets.h"
#include "platform/files.h"

// Builds the workspace in memory from the source directory, writes it out, and with a third
// argument also renders the contact sheet and a close-up of its tool panel as PNG files. The
// workspace is written first, so a failure in the pictures leaves its files in place. The exit
// code is 2 for a wrong argument count and 1 for an exception or a PNG that could not be written.
int main(int argc, char** argv) {
    using namespace moxil::assets;
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: moxil-assets SOURCE_DIR WORKSPACE_DIR [CONTACT_SHEET.png]\n");
        return 2;
    }
    try {
        Workspace ws = BuildWorkspace(argv[1]);
        WriteWorkspace(ws, argv[2]);
        if (argc == 4) {
            Picture sheet = ContactSheet(ws);
            constexpr int Scale = 2;
            std::vector<uint8_t> pixels(static_cast<size_t>(sheet.Width) * sheet.Height * Scale * Scale);
            // Each sheet pixel becomes a 2 by 2 block, because x / Scale and y / Scale round down.
            for (int y = 0; y < sheet.Height * Scale; ++y)
                for (int x = 0; x < sheet.Width * Scale; ++x)
                    pixels[static_cast<size_t>(y) * sheet.Width * Scale + x] =
                        static_cast<uint8_t>(sheet.At(x / Scale, y / Scale));
            if (moxil::WriteIndexedPng(argv[3], sheet.Width * Scale, sheet.Height * Scale, pixels.data(), ws.Palette)) {
                std::fprintf(stderr, "moxil-assets: cannot write %s\n", argv[3]);
                return 1;
            }
            // A close-up of the tool panel beside it, four times the size.
            constexpr int Zoom = 4, W = 104, H = 153;
            std::vector<uint8_t> panel(static_cast<size_t>(W * Zoom) * H * Zoom);
            for (int y = 0; y < H * Zoom; ++y)
                for (int x = 0; x < W * Zoom; ++x)
                    panel[static_cast<size_t>(y) * W * Zoom + x] =
                        static_cast<uint8_t>(sheet.At(4 + x / Zoom, 166 + y / Zoom));
            std::string closeUp = std::string(argv[3]);
            // Puts the suffix in place of the last four characters: sheet.png gives
            // sheet-panel.png.
            closeUp = closeUp.substr(0, closeUp.size() - 4) + "-panel.png";
            if (moxil::WriteIndexedPng(closeUp, W * Zoom, H * Zoom, panel.data(), ws.Palette)) return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moxil-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
