// Create Mask: the .msk file beside the tile file last chosen, its layout and size, a tile
// without colour 0, no usable name, and a save that fails.
#include "draw/mask.h"

#include <filesystem>

#include "tile_ops_fixture.h"

namespace moxil::testing {
namespace {

class CreateMaskTest : public TileOpsTest {
protected:
    static int Word(const std::string& bytes, size_t at) {
        return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    }
    static int MaskFiles() {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().extension() == ".msk") ++n;
        return n;
    }
};

TEST_F(CreateMaskTest, WritesTheMaskBesideTheTileFile) {
    struct Case {
        int W, H;
        std::vector<int> Zeros;  // tile pixels of colour 0, row by row from 0
        size_t Size;
    };
    const Case cases[] = {{16, 16, {0, 17, 255}, 519}, {16, 16, {}, 519}, {5, 3, {4, 10}, 37}, {2, 2, {3}, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
        std::filesystem::remove("hero.msk");
        Picture tile = Counting(c.W, c.H);
        for (int k : c.Zeros) tile[static_cast<size_t>(k)] = 0;
        std::vector<uint8_t> before;
        OnTileOk(c.W, c.H, tile, [&] {
            Shared.EntryText = "hero.til";
            before.assign(ScreenPixels(), ScreenPixels() + ScreenBytes);
            CreateMask();
        });
        const std::vector<uint8_t> after(ScreenPixels(), ScreenPixels() + ScreenBytes);
        EXPECT_EQ(after, before) << "the tile and the staging area are as they were";
        EXPECT_TRUE(MousePointerVisible());

        const std::string file = TempDir::Read("hero.msk");
        ASSERT_EQ(file.size(), c.Size);
        const size_t pixels = static_cast<size_t>(c.W * c.H);
        EXPECT_EQ(static_cast<uint8_t>(file[0]), 253);
        EXPECT_EQ(static_cast<size_t>(Word(file, 5)), 2 * pixels) << "data length";
        EXPECT_EQ(Word(file, 7), 8 * c.W);
        EXPECT_EQ(Word(file, 9), c.H);
        std::string expected(pixels, '\0');
        for (int k : c.Zeros) expected[static_cast<size_t>(k)] = '\xff';
        EXPECT_EQ(file.substr(11, pixels), expected);
        EXPECT_EQ(file.substr(11 + pixels), std::string(pixels - 4, '\0'));
    }
}

TEST_F(CreateMaskTest, NoUsableNameWritesNothing) {
    for (const char* name : {"", "Esc", "a.b"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> before;
        OnTileOk(16, 16, Counting(16, 16), [&] {
            Shared.EntryText = name;
            before.assign(ScreenPixels(), ScreenPixels() + ScreenBytes);
            CreateMask();
        });
        EXPECT_EQ(MaskFiles(), 0);
        const std::vector<uint8_t> after(ScreenPixels(), ScreenPixels() + ScreenBytes);
        EXPECT_EQ(after, before);
    }
}

// In the editor every run-time error would end the program; a mask that cannot be written shows
// the error box (its key is taken, or the run would fail) and the editor goes on.
TEST_F(CreateMaskTest, AFailingSaveShowsTheBoxAndKeepsTheTile) {
    std::filesystem::create_directory("hero.msk");
    OnTileOk(16, 16, Counting(16, 16), [] {
        Shared.EntryText = "hero.til";
        CreateMask();
    }, "wait 0.5\nkey Space\n");
    EXPECT_EQ(TilePixels(), Counting(16, 16));
    ExpectCanvasMatchesPreview();
    EXPECT_EQ(Shared.ErrorCode, "LostFile");
    EXPECT_TRUE(std::filesystem::is_directory("hero.msk"));
}

}  // namespace
}  // namespace moxil::testing
