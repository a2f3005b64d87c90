// Map files in their exact text layout, and the text palette.
#include <gtest/gtest.h>

#include <sstream>

#include "file_fixture.h"
#include "formats/text_files.h"
#include "platform/dac.h"
#include "shell/palette.h"

namespace moxil {
namespace {

using testing::ErrorsSeen;
using testing::TempDir;

using TextFilesTest = testing::FileFormatTest;

// Numbers the cells 0, 1, 2 and so on, negating each i with i % 7 == 3 (3, 10, 17), so a misplaced
// cell or a lost sign shows up. The largest map used, 128 x 256, ends at 32767, the most an
// int16_t holds.
MapFile NumberedMap(int16_t width, int16_t height) {
    MapFile map{width, height, {}};
    for (int i = 0; i < width * height; ++i) map.Cells.push_back(static_cast<int16_t>(i % 7 == 3 ? -i : i));
    return map;
}

TEST_F(TextFilesTest, MapFirstLinePutsTheHeightInColumnFifteen) {
    struct Case { int16_t Width, Height; const char* Line; };
    // Column 15, counted from 1, is the space in the height's sign position; its digits start in
    // column 16 however many digits the width has.
    const Case Cases[] = {
        {20, 12, " 20            12 \r\n"},
        {1, 1, " 1             1 \r\n"},
        {128, 256, " 128           256 \r\n"},
    };
    for (auto [w, h, line] : Cases) {
        SaveMapFile("m.map", NumberedMap(w, h));
        const std::string file = TempDir::Read("m.map");
        EXPECT_EQ(file.substr(0, file.find('\n') + 1), line) << w << "x" << h;
    }
    // With CR LF these 18 characters make 20 bytes, the offset at which the next test looks for
    // the first cell.
    EXPECT_EQ(std::string(" 20            12 ").size(), 18u);
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(TextFilesTest, MapCellsAreOneALineColumnByColumnAndReadBack) {
    const MapFile map = NumberedMap(20, 12);
    SaveMapFile("m.map", map);
    const std::string file = TempDir::Read("m.map");
    // Cell (1, 1), (1, 2), (1, 3), (1, 4) ... follow the size line.
    EXPECT_EQ(file.substr(20, 20), " 0 \r\n 1 \r\n 2 \r\n-3 \r\n");
    MapFile back;
    ASSERT_EQ(ReadMapFile("m.map", back), ReadStatus::Ok);
    EXPECT_EQ(back.Width, 20);
    EXPECT_EQ(back.Height, 12);
    EXPECT_EQ(back.Cells, map.Cells);
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(TextFilesTest, HandEditedMapsLoadWhateverSeparatesTheNumbers) {
    const std::vector<int16_t> cells = {1, 2, 3, -4, 5, 6};  // 3 x 2, column by column
    const char* Texts[] = {
        "3,2\r\n1,2,3,-4,5,6\r\n",
        "3 2 1 2 3 -4 5 6",
        "  3  ,  2\n1\n2,3\r\n\r\n-4 , 5,6\r\n\r\n",
    };
    for (const char* text : Texts) {
        TempDir::Write("h.map", text);
        MapFile map;
        ASSERT_EQ(ReadMapFile("h.map", map), ReadStatus::Ok) << text;
        EXPECT_EQ(map.Width, 3);
        EXPECT_EQ(map.Height, 2);
        EXPECT_EQ(map.Cells, cells) << text;
    }
    EXPECT_EQ(ErrorsSeen, 0);
}

TEST_F(TextFilesTest, MapWriterRefusesSizesNoReaderCouldTake) {
    // One fault each: a zero width, 40000 cells where 32,768 is the limit, and 3 cells where 3 x 2
    // needs 6.
    const MapFile Bad[] = {{0, 5, {}}, {200, 200, std::vector<int16_t>(40000)}, {3, 2, {1, 2, 3}}};
    for (const auto& map : Bad) SaveMapFile("bad.map", map);
    EXPECT_EQ(ErrorsSeen, 3);
    EXPECT_FALSE(std::filesystem::exists("bad.map"));
    SaveMapFile("edge.map", NumberedMap(128, 256));  // exactly 32,768 cells
    MapFile back;
    EXPECT_EQ(ReadMapFile("edge.map", back), ReadStatus::Ok);
    EXPECT_EQ(back.Cells.size(), 32768u);
    // Still the three refusals from above: the edge map was saved and read without an error.
    EXPECT_EQ(ErrorsSeen, 3);
}

TEST_F(TextFilesTest, TextPaletteIsEntry255FirstAndReadsBackInTheSamePlaces) {
    ResetDac();
    for (int c = 0; c < 256; ++c) SetDac(c, c % 64, (c * 7) % 64, 63 - c % 64);
    // The formula repeats every 64 entries, so 255 would equal 63, 127 and 191 (63, 57, 0); its
    // own colour proves which entry comes first.
    SetDac(255, 63, 0, 10);
    SaveDisplayPalette("p.pal");
    const std::string file = TempDir::Read("p.pal");
    EXPECT_EQ(file.substr(0, 9), "63,0,10\r\n");

    // Parse the lines back: line k holds entry 255 - k.
    std::istringstream in(file);
    std::string line;
    int entry = 255, lines = 0;
    while (std::getline(in, line)) {
        // Calling back() on an empty string is undefined, so this has to stop the test first.
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r') << "CR LF after entry " << entry;
        line.pop_back();
        EXPECT_EQ(line.find(' '), std::string::npos);
        // Extraction stops at a missing field and leaves the later numbers at -1, which no stored
        // colour matches.
        int r = -1, g = -1, b = -1;
        char comma1 = 0, comma2 = 0;
        std::istringstream fields(line);
        fields >> r >> comma1 >> g >> comma2 >> b;
        const Rgb6 want = GetDac(entry);
        EXPECT_EQ(comma1, ',');
        EXPECT_EQ(comma2, ',');
        EXPECT_EQ(r, want.R) << "entry " << entry;
        EXPECT_EQ(g, want.G) << "entry " << entry;
        EXPECT_EQ(b, want.B) << "entry " << entry;
        --entry, ++lines;
    }
    // The loop checks only the lines it finds, so the count is what catches a file that ends
    // early.
    EXPECT_EQ(lines, 256);
    // The fixture's TearDown resets only the error handling, so the changed colours are put back
    // here.
    ResetDac();
}

}  // namespace
}  // namespace moxil
