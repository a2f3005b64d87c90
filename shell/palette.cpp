// Palette files and fades.
#include "shell/palette.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/dac.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

constexpr size_t BlockPaletteBytes = 1026;  // the buffer a block-save palette is loaded into
constexpr long WordPaletteBytes = 1536;     // 256 entries x 3 words

// A load stops as soon as a statement has failed: the error box has set StatusFlag, or, with
// the box silent, an error was raised since the load began.
class LoadWatch {
public:
    bool Stop() const { return Shared.StatusFlag != 0 || ErrorCount() != Start; }

private:
    unsigned long Start = ErrorCount();
};

void SetEntry(int c, int r, int g, int b) {
    SetDac(c, r, g, b);
    Shared.PalArray[static_cast<size_t>(c)] = {static_cast<int16_t>(r), static_cast<int16_t>(g),
                                               static_cast<int16_t>(b)};
}

void LoadBlockPalette(const std::string& name, const LoadWatch& watch) {
    // The data goes into a fixed buffer; bytes beyond it are ignored, and entries beyond the
    // data read the buffer's zeros.
    const std::vector<uint8_t> data = BlockLoad(name, 0xFFFF);
    std::array<uint8_t, BlockPaletteBytes> buffer{};
    std::copy_n(data.begin(), std::min(data.size(), buffer.size()), buffer.begin());
    for (int c = 0; c < 256; ++c) {
        if (watch.Stop()) return;
        const size_t at = 4 * static_cast<size_t>(c);
        SetDac(c, buffer[at], buffer[at + 1], buffer[at + 2]);
    }
}

void LoadWordPalette(BasicFile& file, const LoadWatch& watch) {
    for (int c = 0; c < 256; ++c) {
        if (watch.Stop()) return;
        const long at = 1 + 6L * c;
        const int16_t r = file.GetWord(at), g = file.GetWord(at + 2), b = file.GetWord(at + 4);
        if (watch.Stop()) return;
        Shared.PalArray[static_cast<size_t>(c)] = {r, g, b};
    }
    for (int c = 0; c < 256; ++c) {
        if (watch.Stop()) return;
        const auto& e = Shared.PalArray[static_cast<size_t>(c)];
        SetDac(c, e[0], e[1], e[2]);
    }
}

void LoadTextPalette(const std::string& name, const LoadWatch& watch) {
    BasicFile file;
    // Three numbers for each of the 256 entries, each with its room.
    if (!file.Open(name, FileMode::Input, 3 * 256 * TextFieldBytes)) return;
    for (int c = 255; c >= 0 && !file.Eof(); --c) {
        if (watch.Stop()) return;
        // One line is one input statement: its first failing number ends it, with one error box.
        int16_t rgb[3] = {0, 0, 0};
        for (int16_t& value : rgb) {
            value = file.InputInt16();
            if (watch.Stop()) return;
        }
        SetEntry(c, rgb[0], rgb[1], rgb[2]);
    }
    file.Close();
}

}  // namespace

void LoadPal(const std::string& name) {
    if (Shared.StatusFlag != 0) return;
    const LoadWatch watch;
    // Opened for reading first: binary access would create a missing file.
    BasicFile file;
    if (!file.Open(name, FileMode::Input, 0)) return;
    file.Close();
    // The first byte tells the form; a word palette is read whole from here.
    if (!file.Open(name, FileMode::Binary, WordPaletteBytes)) return;
    const long length = file.Length();
    const int first = length > 0 ? file.GetByte(1) : -1;
    if (first == 253) {
        file.Close();
        LoadBlockPalette(name, watch);
    } else if (length == WordPaletteBytes) {
        LoadWordPalette(file, watch);
        file.Close();
    } else {
        file.Close();
        LoadTextPalette(name, watch);
    }
}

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
