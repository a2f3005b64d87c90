// Palette files and fades.
#include "shell/palette.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "formats/palette_files.h"
#include "platform/dac.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

void SetEntry(int c, int r, int g, int b) {
    SetDac(c, r, g, b);
    Shared.PalArray[static_cast<size_t>(c)] = {static_cast<int16_t>(r), static_cast<int16_t>(g),
                                               static_cast<int16_t>(b)};
}

}  // namespace

void LoadPal(const std::string& name) {
    if (Shared.StatusFlag != 0) return;
    // Each entry goes where its form puts it as soon as it is read: a block-save palette to the
    // display only, a text one to the display and PalArray. A word palette fills PalArray and
    // reaches the display only once all of it has been read.
    PaletteFile palette;
    const auto shown = [&](int c) {
        const auto& e = palette.Entries[static_cast<size_t>(c)];
        if (palette.Form == PaletteForm::BlockSave) SetDac(c, e[0], e[1], e[2]);
        else if (palette.Form == PaletteForm::Words) Shared.PalArray[static_cast<size_t>(c)] = e;
        else SetEntry(c, e[0], e[1], e[2]);
    };
    if (ReadPaletteFile(name, palette, shown) != ReadStatus::Ok || palette.Form != PaletteForm::Words) return;
    for (int c = 0; c < 256; ++c) {
        const auto& e = Shared.PalArray[static_cast<size_t>(c)];
        SetDac(c, e[0], e[1], e[2]);
    }
}

bool SaveDisplayPalette(const std::string& name) { return SavePaletteText(name, Dac()); }

void Fade(const std::string& mode, int speed) {
    float step = 1.0f;
    switch (speed) {
        case 1: step = 0.5f; break;
        case 2: step = 0.25f; break;
        case 3: step = 0.05f; break;
        case 4: step = 0.0005f; break;
        case 5: step = 0.0f; break;
        default: break;
    }
    std::string m = mode;
    std::transform(m.begin(), m.end(), m.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    const bool in = m == "in" || m == "in&out", out = m == "out" || m == "in&out";

    // Every value is 0..63, so 64 steps of one bring any entry to its target. Entry 255 is
    // left out: it keeps its colour through every fade.
    if (in) {
        for (int s = 0; s < 64; ++s) {
            for (int c = 0; c < 255; ++c) {
                const Rgb6 v = GetDac(c);
                const auto& target = Shared.PalArray[static_cast<size_t>(c)];
                SetDac(c, std::min(v.R + 1, static_cast<int>(target[0])), std::min(v.G + 1, static_cast<int>(target[1])),
                       std::min(v.B + 1, static_cast<int>(target[2])));
            }
            Delay(step);
        }
    }
    if (out) {
        for (int s = 0; s < 64; ++s) {
            for (int c = 0; c < 255; ++c) {
                const Rgb6 v = GetDac(c);
                SetDac(c, std::max(v.R - 1, 0), std::max(v.G - 1, 0), std::max(v.B - 1, 0));
            }
            Delay(step);
        }
    }
}

}  // namespace moxil
