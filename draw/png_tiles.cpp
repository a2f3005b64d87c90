// PNG loads and saves of the tile. A load reads the file whole and settles every colour, asking
// the user when some are not in the palette, before anything on the screen changes; the answer
// Esc leaves the editor as it was.
#include "draw/png_tiles.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "draw/editor_screen.h"
#include "draw/palette_editing.h"
#include "draw/tile_state.h"
#include "files/file_dialog.h"
#include "formats/tile_files.h"
#include "formats/colour_match.h"
#include "formats/png_files.h"
#include "formats/png_image.h"
#include "platform/dac.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// What a PNG tile file is read of at most: far more than any 61 x 61 picture needs, even with
// large text chunks. A longer file's picture is still told by its header.
constexpr size_t MaxPngTileBytes = 4u << 20;

enum class Answer { Picture, Nearest, Cancel };

// "n Colours Not in Palette" with P (indexed pictures only), N and Esc; other keys and the mouse
// do nothing. The pointer stays hidden, as the browser left it.
Answer AskMissingColours(int missing, bool offerPicture) {
    Backdrop(70, 50, 250, 104, BackdropOp::Get);
    DrawBox(70, 50, 250, 104, 0);
    DrawBox(72, 52, 248, 102, 1);
    Font(std::to_string(missing) + (missing == 1 ? " Colour" : " Colours") + " Not in Palette", -1, 56, 251);
    int y = 70;
    const auto row = [&y](const char* key, const char* what) {
        Font(key, 100, y, 1);
        Font(what, 124, y, 1);
        y += 10;
    };
    if (offerPicture) row("P", "Picture's Palette");
    row("N", "Nearest Colours");
    row("Esc", "Cancel");
    Answer answer = Answer::Cancel;
    for (;;) {
        const std::string key = UpperKey(InKey());
        if (key == "P" && offerPicture) answer = Answer::Picture;
        else if (key == "N") answer = Answer::Nearest;
        else if (key != "\x1b") continue;
        break;
    }
    Backdrop(70, 50, 0, 0, BackdropOp::Put);
    return answer;
}

// The picture's colours become the display palette and PalArray from entry 0, as a palette
// load sets them; the entries it does not give stay.
void TakePalette(const std::vector<Rgb6>& colours) {
    for (size_t i = 0; i < colours.size() && i < Shared.PalArray.size(); ++i) {
        const Rgb6 c = colours[i];
        SetDac(static_cast<int>(i), c.R, c.G, c.B);
        Shared.PalArray[i] = {static_cast<int16_t>(c.R), static_cast<int16_t>(c.G), static_cast<int16_t>(c.B)};
    }
    DrawPaletteBar();
    ColourValuePanel(1);
}

}  // namespace

PngLoad LoadPngTile(const std::string& name) {
    switch (ProbePngFile(name)) {
        case PngProbe::Png: break;
        case PngProbe::Other: return PngLoad::NotPng;
        case PngProbe::Unreadable: return PngLoad::Refused;
    }
    Shared.ErrorCode = "BadFile";
    std::string bytes;
    if (!ReadFileBytes(name, MaxPngTileBytes, bytes)) return PngLoad::Refused;
    const PngRead read = ReadPng(bytes, MaxTextTileSide, long{MaxTextTileSide} * MaxTextTileSide);
    if (read.Status == PngStatus::TooBig) {
        ShowTooBig();
        return PngLoad::Refused;
    }
    if (read.Status != PngStatus::Ok) {
        RaiseError(RunError::IllegalFunctionCall);
        return PngLoad::Refused;
    }
    const PngImage& picture = read.Image;
    std::vector<uint8_t> pixels;
    if (const ColourMatch exact = MatchColours(picture, Dac(), false); exact.Missing == 0) {
        pixels = exact.Pixels;
    } else {
        switch (AskMissingColours(exact.Missing, picture.Indexed)) {
            case Answer::Cancel: return PngLoad::Refused;
            case Answer::Nearest: pixels = MatchColours(picture, Dac(), true).Pixels; break;
            case Answer::Picture:
                TakePalette(OwnPalette(picture));
                pixels = OwnIndices(picture);
                break;
        }
    }
    BlockImage image(static_cast<size_t>(BlockImageWords(picture.Width, picture.Height)), 0);
    image[0] = static_cast<int16_t>(picture.Width * 8);
    image[1] = static_cast<int16_t>(picture.Height);
    for (size_t i = 0; i < pixels.size(); ++i) SetBlockByte(image, 4 + i, pixels[i]);
    Tile.TileBuffer = std::move(image);
    Shared.TileWidth = static_cast<int16_t>(picture.Width);
    Shared.TileHeight = static_cast<int16_t>(picture.Height);
    DrawGrid();
    PutBlock(Tile.PreviewX + 1, 14, Tile.TileBuffer);
    return PngLoad::Loaded;
}

bool IsPngName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".png";
}

bool SavePngTile(const std::string& name) {
    const int width = Shared.TileWidth, height = Shared.TileHeight;
    std::vector<uint8_t> pixels;
    for (int y = 1; y <= height; ++y)
        for (int x = 1; x <= width; ++x) pixels.push_back(static_cast<uint8_t>(Point(Tile.PreviewX + x, 13 + y)));
    return SaveIndexedPng(name, width, height, pixels.data(), Dac());
}

}  // namespace moxil
