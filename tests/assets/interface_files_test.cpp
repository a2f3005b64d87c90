// The generated interface files and workspace: layouts, the font, the palette's ramps and
// text contrast, the wallpaper's shades, where the icons sit, and repeatable output.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "assets/generator/assets.h"

namespace fs = std::filesystem;
using namespace moxil::assets;

namespace {

const std::string SourceDir = std::string(MOXIL_SOURCE_DIR) + "/assets/src";

const Workspace& Built() {
    static const Workspace ws = BuildWorkspace(SourceDir);
    return ws;
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

int Word(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// Relative luminance of a palette entry, for contrast in the usual ratio (L1 + 0.05) / (L2 + 0.05).
double Luminance(const moxil::Rgb6& c) {
    auto lin = [](uint8_t v) {
        double s = moxil::Widen6(v) / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.R) + 0.7152 * lin(c.G) + 0.0722 * lin(c.B);
}
double Contrast(const moxil::Rgb6& a, const moxil::Rgb6& b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(InterfaceFiles, SizesAndHeaders) {
    const Workspace& ws = Built();
    struct FileCase { const char* Name; size_t Size; int DataLength; };  // -1: not block-save
    const FileCase cases[] = {
        {"moxil.qbf", 732, -1},  {"bgtile.til", 263, 256}, {"moxil.gfx", 64007, 64000},
        {"tiles/01grass.til", 363, 356}, {"slant.qbf", 732, -1},
    };
    for (auto [name, size, length] : cases) {
        const Bytes* file = ws.Find(name);
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(file->size(), size) << name;
        if (length < 0) continue;
        EXPECT_EQ((*file)[0], 253) << name;
        EXPECT_EQ(Word(*file, 5), length) << name;
    }
    // Block images inside: bgtile 15x15 then zero padding; a tile 16x16 then 96 zero bytes.
    const Bytes& bg = *ws.Find("bgtile.til");
    EXPECT_EQ(Word(bg, 7), 15 * 8);
    EXPECT_EQ(Word(bg, 9), 15);
    for (size_t i = 7 + 229; i < bg.size(); ++i) EXPECT_EQ(bg[i], 0) << "bgtile byte " << i;
    for (auto& [name, bytes] : ws.Files) {
        if (name.rfind("tiles/", 0) != 0) continue;
        ASSERT_EQ(bytes.size(), 363u) << name;
        EXPECT_EQ(Word(bytes, 7), 128) << name;
        EXPECT_EQ(Word(bytes, 9), 16) << name;
        for (size_t i = 7 + 4 + 256; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << name;
    }
    // palbar: one block image of at most 292 bytes, placed so it ends inside the value panel.
    const Bytes& bar = *ws.Find("palbar.til");
    int length = Word(bar, 5), w = Word(bar, 7) / 8, h = Word(bar, 9);
    EXPECT_LE(length, 292);
    EXPECT_EQ(length, 4 + w * h);
    EXPECT_EQ(bar.size(), static_cast<size_t>(7 + length));
    EXPECT_LE(PalBarX + w - 1, 318);
    EXPECT_LE(PalBarY + h - 1, 38);
}

TEST(InterfaceFiles, PaletteTextForm) {
    const Workspace& ws = Built();
    const Bytes& pal = *ws.Find("moxil.pal");
    std::string text(pal.begin(), pal.end());
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const auto& c = ws.Palette[255 - i];
        EXPECT_EQ(lines[i], std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B))
            << "line " << i << " is entry " << 255 - i;
    }
}

TEST(InterfaceFiles, FontHasEveryGlyph) {
    const Workspace& ws = Built();
    for (int c = 33; c <= 122; ++c) {
        int set = 0;
        for (int r = 0; r < 8; ++r) set += ws.Font[(c - 32) * 8 + r] != 0;
        EXPECT_GT(set, 0) << "code " << c;
    }
    for (int r = 0; r < 8; ++r) EXPECT_EQ(ws.Font[r], 0) << "space row " << r;
    for (int r = 0; r < 4; ++r) EXPECT_EQ(ws.Font[728 + r], 0) << "code 123 row " << r;
    // Glyphs of ordinary characters keep their sixth column and beyond clear, so text spaced
    // six pixels apart never runs together.
    for (int c = 33; c <= 122; ++c) {
        if (c == '#') continue;  // the plus-minus mark spans the colour button's two halves
        for (int r = 0; r < 8; ++r) EXPECT_EQ(ws.Font[(c - 32) * 8 + r] & 0xE0, 0) << "code " << c;
    }
}

TEST(InterfaceFiles, ArrowAndPlusMinusGlyphsFitTheirButtons) {
    const FontBytes& f = Built().Font;
    auto row = [&](char c, int r) { return f[(c - 32) * 8 + r]; };
    // The list buttons' insides are 5x5: rows 0..4 for '^', rows 1..5 for '&', columns 0..4.
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(row('^', r) & ~0x1F, 0);
        EXPECT_EQ(row('&', r) & ~0x1F, 0);
        if (r > 4) {
            EXPECT_EQ(row('^', r), 0) << "row " << r;
        }
        if (r < 1 || r > 5) {
            EXPECT_EQ(row('&', r), 0) << "row " << r;
        }
    }
    // An up arrow widens downwards, a down arrow narrows downwards.
    EXPECT_LT(__builtin_popcount(row('^', 0)), __builtin_popcount(row('^', 2)));
    EXPECT_GT(__builtin_popcount(row('&', 3)), __builtin_popcount(row('&', 5)));
    // '#' lies in rows 2..4 (the inside of the value button): a plus in the adding half
    // (columns 0..3) and a bare minus in the subtracting half (columns 4..7).
    for (int r = 0; r < 8; ++r)
        if (r < 2 || r > 4) {
            EXPECT_EQ(row('#', r), 0) << "row " << r;
        }
    EXPECT_NE(row('#', 2) & 0x0F, 0);
    EXPECT_NE(row('#', 4) & 0x0F, 0);
    EXPECT_EQ(row('#', 2) & 0xF0, 0);
    EXPECT_EQ(row('#', 4) & 0xF0, 0);
    EXPECT_NE(row('#', 3) & 0xF0, 0);
}

TEST(InterfaceFiles, RampsDarkenTowardsHigherIndex) {
    const auto& pal = Built().Palette;
    for (int k = 0; k <= 16; ++k)
        for (int i = 243 - 12 * k; i < 254 - 12 * k; ++i)
            EXPECT_GT(Luminance(pal[i]), Luminance(pal[i + 1])) << "ramp " << k << " at " << i;
    // The fixed interface greys: black canvas, then dark edge < face < light edge.
    EXPECT_EQ(pal[16], (moxil::Rgb6{0, 0, 0}));
    EXPECT_LT(Luminance(pal[16]), Luminance(pal[20]));
    EXPECT_LT(Luminance(pal[21]), Luminance(pal[24]));
    EXPECT_LT(Luminance(pal[24]), Luminance(pal[27]));
    EXPECT_EQ(pal[15], (moxil::Rgb6{63, 63, 63}));
}

TEST(InterfaceFiles, PresetRampsLookLikeTheirNames) {
    const auto& pal = Built().Palette;
    // The wallpaper presets' shades n-4..n: which channel must lead, or none for the greys.
    enum Lead { R, G, B, RG, RB, GB, Grey, Warm };
    struct Preset { const char* Name; int Top; Lead Hue; };
    const Preset presets[] = {{"Red", 253, R},      {"Green", 241, G},   {"Blue", 229, B},
                              {"Yellow", 215, RG},  {"Magenta", 205, RB}, {"Wood", 191, Warm},
                              {"Cyan", 144, GB},    {"Concrete", 121, Grey}, {"Lt. Blue", 109, B}};
    for (auto [name, top, hue] : presets)
        for (int i = top - 4; i <= top; ++i) {
            int r = pal[i].R, g = pal[i].G, b = pal[i].B;
            switch (hue) {
                case R: EXPECT_GT(r, 2 * std::max(g, b)) << name << " " << i; break;
                case G: EXPECT_GT(g, 2 * std::max(r, b)) << name << " " << i; break;
                case B: EXPECT_GT(b, std::max(r, g) + 8) << name << " " << i; break;
                case RG: EXPECT_TRUE(r > 2 * b + 8 && g > 2 * b + 4) << name << " " << i; break;
                case RB: EXPECT_TRUE(r > 2 * g && b > 2 * g) << name << " " << i; break;
                case GB: EXPECT_TRUE(g > 2 * r && b > 2 * r) << name << " " << i; break;
                case Grey: EXPECT_LE(std::max({r, g, b}) - std::min({r, g, b}), 4) << name << " " << i; break;
                case Warm: EXPECT_TRUE(r > g && g > b) << name << " " << i; break;
            }
        }
}

TEST(InterfaceFiles, TextColoursReadOnTheFace) {
    const auto& pal = Built().Palette;
    // Text drawn on face 24: dialog, labels, messages, notes, lists, prompts.
    const int text[] = {1, 4, 5, 71, 124, 128, 129, 192, 226, 227, 238, 239, 240, 241, 248, 251, 252};
    for (int c : text) EXPECT_GE(Contrast(pal[c], pal[24]), 2.5) << "colour " << c;
    // The wallpaper dialog names each preset in a colour of its own ramp; yellow is the lightest.
    const int labels[] = {106, 118, 130, 142, 190, 210};
    for (int c : labels) EXPECT_GE(Contrast(pal[c], pal[24]), 2.0) << "colour " << c;
    EXPECT_GE(Contrast(pal[7], pal[227]), 4.5) << "highlighted menu item";
}

TEST(InterfaceFiles, WallpaperUsesOnlyItsFiveShades) {
    const Bytes& bg = *Built().Find("bgtile.til");
    int top = bg[11];
    EXPECT_EQ(top, 133);
    std::set<int> used(bg.begin() + 11, bg.begin() + 11 + 225);
    for (int c : used) EXPECT_TRUE(c <= top && c >= top - 4) << "colour " << c;
    EXPECT_EQ(used.size(), 5u) << "all five shades appear, so every one recolours";
}

TEST(InterfaceFiles, IconsLieInsideTheirRectangles) {
    const Workspace& ws = Built();
    const Picture& screen = ws.Screen;
    // Nothing outside the eight pictures.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool inside = false;
            for (const Rect& r : IconRects) inside |= x >= r.X1 && x <= r.X2 && y >= r.Y1 && y <= r.Y2;
            if (!inside) {
                ASSERT_EQ(screen.At(x, y), 0) << x << "," << y;
            }
        }
    // Every button shows a raised bevel with its icon strictly inside the bevel.
    for (const Button& b : Buttons) {
        const Rect& place = IconScreenPlaces[b.Picture - 1];
        const Rect& cut = IconRects[b.Picture - 1];
        auto at = [&](int sx, int sy) { return screen.At(cut.X1 + sx - place.X1, cut.Y1 + sy - place.Y1); };
        int bottom = std::min(b.Outer.Y2, place.Y2);
        EXPECT_EQ(at(b.Outer.X1, b.Outer.Y1), 27) << b.Icon;
        EXPECT_EQ(at(b.Outer.X2, bottom), 21) << b.Icon;
        int iconPixels = 0;
        for (int y = b.Outer.Y1 + 1; y < bottom; ++y)
            for (int x = b.Outer.X1 + 1; x < b.Outer.X2; ++x) iconPixels += at(x, y) != 24;
        EXPECT_GT(iconPixels, 8) << b.Icon << " shows an icon";
        // Edges in the widgets' order: top, left, right, bottom; the later edge owns the corner.
        for (int x = b.Outer.X1; x <= b.Outer.X2; ++x) {
            EXPECT_EQ(at(x, b.Outer.Y1), x == b.Outer.X2 ? 21 : 27) << b.Icon;
            EXPECT_EQ(at(x, bottom), 21) << b.Icon;
        }
    }
    // The palette bar's three buttons cover the press rows 13..19, 21..29 and 31..38.
    for (int pressY : {13, 19, 21, 29, 31, 38}) {
        bool covered = false;
        for (auto& b : PalBarButtons) covered |= pressY >= b.Outer.Y1 && pressY <= b.Outer.Y2;
        EXPECT_TRUE(covered) << pressY;
    }
}

TEST(InterfaceFiles, WorkspaceFilesAndSamples) {
    const Workspace& ws = Built();
    const Bytes& inf = *ws.Find("terrano.inf");
    EXPECT_EQ(std::string(inf.begin(), inf.end()), "\"tiles\",16,\"*.til\"\r\n");
    int tiles = 0;
    for (auto& [name, bytes] : ws.Files)
        if (name.rfind("tiles/", 0) == 0) {
            ++tiles;
            // The map editor measures a tile against colour 255, so no tile may use it.
            for (size_t i = 11; i < 11 + 256; ++i) ASSERT_NE(bytes[i], 255) << name;
        }
    EXPECT_GE(tiles, 12);
    // The map: the first line puts the height's sign in column 15, then one cell per line.
    const Bytes& map = *ws.Find("world.map");
    std::string text(map.begin(), map.end());
    EXPECT_EQ(text.substr(0, 20), " 20            12 \r\n");
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 1u + 20 * 12);
    for (size_t at = 20; at < text.size();) {
        size_t end = text.find("\r\n", at);
        int cell = std::stoi(text.substr(at, end - at));
        EXPECT_TRUE(cell >= 1 && cell <= tiles) << cell;
        at = end + 2;
    }
    EXPECT_EQ(MapText({{1, -2}, {3, 4}}), " 2             2 \r\n 1 \r\n-2 \r\n 3 \r\n 4 \r\n");
    const Bytes& bas = *ws.Find("quest.bas");
    std::string program(bas.begin(), bas.end());
    EXPECT_EQ(program.find('\n'), program.find("\r\n") + 1) << "BASIC text uses CR LF";
    ASSERT_NE(ws.Find("dusk.pal"), nullptr);
}

TEST(InterfaceFiles, OutputIsTheSameOnEveryRun) {
    fs::path base = fs::temp_directory_path() / ("moxil-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(base);
    WriteWorkspace(BuildWorkspace(SourceDir), (base / "a").string());
    WriteWorkspace(BuildWorkspace(SourceDir), (base / "b").string());
    size_t compared = 0;
    for (auto& entry : fs::recursive_directory_iterator(base / "a")) {
        if (!entry.is_regular_file()) continue;
        fs::path rel = fs::relative(entry.path(), base / "a");
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(base / "b" / rel)) << rel;
        // The workspace the build laid out is this same output.
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(fs::path(MOXIL_WORKSPACE_DIR) / rel)) << rel;
        ++compared;
    }
    EXPECT_EQ(compared, Built().Files.size());
    fs::remove_all(base);
}

TEST(InterfaceFiles, BadSourcesAreReported) {
    struct BadCase { const char* Text; const char* Says; };
    const BadCase fonts[] = {{"char 33 !\n#\n", "end of file"}, {"char 200 x\n", "out of range"}, {"", "no glyph"}};
    for (auto [text, says] : fonts) {
        try {
            ParseFont(text, "f.txt");
            ADD_FAILURE() << text;
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ParsePictures("legend\nk 16\nend\nicon a\nkz\nend\n", "i.txt"), SourceError);
    EXPECT_THROW(ParseWallpaper("000\n", "w.txt", 133), SourceError);
}
