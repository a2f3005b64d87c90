// Flood fill and block images: the raster operations other code leans on most.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/screen.h"

namespace moxil {
namespace {

int CountColour(int colour) {
    int n = 0;
    for (int i = 0; i < ScreenBytes; ++i) n += ScreenPixels()[i] == colour;
    return n;
}

TEST(Paint, FillsInsideTheBorderAndAroundHoles) {
    ClearScreen(0);
    Box(10, 10, 30, 30, 5);      // the border
    BoxFill(18, 18, 22, 22, 5);  // a hole in the middle, also border colour
    PSet(12, 12, 7);             // a stray pixel of another colour is filled over
    Paint(11, 11, 9, 5);
    EXPECT_EQ(Point(11, 11), 9);
    EXPECT_EQ(Point(12, 12), 9);
    EXPECT_EQ(Point(29, 29), 9);
    EXPECT_EQ(Point(20, 20), 5) << "the hole keeps its colour";
    EXPECT_EQ(Point(9, 9), 0) << "nothing leaks outside the border";
    EXPECT_EQ(CountColour(9), 19 * 19 - 25);
}

TEST(Paint, StartOnTheBorderDoesNothing) {
    ClearScreen(0);
    Box(10, 10, 30, 30, 5);
    Paint(10, 20, 9, 5);
    EXPECT_EQ(CountColour(9), 0);
}

TEST(Paint, FillColourEqualToTheAreaStillEnds) {
    ClearScreen(3);
    Box(0, 0, 50, 50, 5);
    Paint(25, 25, 3, 5);  // filling 3 over 3 must not loop
    EXPECT_EQ(Point(25, 25), 3);
    Paint(100, 100, 3, 9);  // no border at all: the whole rest of the screen
    EXPECT_EQ(Point(319, 199), 3);
}

TEST(Paint, FillsStayRightAcrossManyCallsInARow) {
    // Each fill marks what it visited with a stamp of its own; after the stamps wrap round, an
    // old mark must not stop a new fill.
    ClearScreen(0);
    Box(10, 10, 20, 20, 5);
    for (int i = 0; i < 70000; ++i) Paint(15, 15, 1 + i % 2, 5);
    EXPECT_EQ(Point(11, 11), 2);
    EXPECT_EQ(Point(19, 19), 2);
    EXPECT_EQ(Point(21, 21), 0) << "outside the border";
    Paint(100, 100, 7, 5);
    EXPECT_EQ(Point(100, 100), 7);
    EXPECT_EQ(Point(0, 0), 7);
    EXPECT_EQ(Point(15, 15), 2) << "inside the border";
}

TEST(Paint, ACombIsFilledThroughEveryGap) {
    // A comb of thin walls, open at alternate ends: the fill winds through every gap. (Its speed
    // over many short runs is measured in bench/raster_bench.cpp.)
    for (int colour : {9, 10}) {
        ClearScreen(0);
        for (int x = 2; x < ScreenWidth - 2; x += 2) Line(x, x % 4 ? 0 : 1, x, x % 4 ? 198 : 199, 5);
        Paint(1, 100, colour, 5);
        EXPECT_EQ(Point(1, 100), colour);
        EXPECT_EQ(Point(317, 100), colour) << "the fill winds through every gap";
        EXPECT_EQ(Point(4, 0), colour) << "the gap above a wall";
        EXPECT_EQ(Point(2, 199), colour) << "the gap below a wall";
        EXPECT_EQ(Point(2, 100), 5) << "walls stay";
    }
}

TEST(Block, GetHoldsTheExactLayout) {
    ClearScreen(0);
    PSet(100, 50, 1), PSet(101, 50, 2), PSet(102, 50, 3);
    PSet(100, 51, 4), PSet(101, 51, 5), PSet(102, 51, 6);
    BlockImage image(BlockImageWords(3, 2));
    ASSERT_EQ(image.size(), 5u);
    GetBlock(100, 50, 102, 51, image);
    EXPECT_EQ(image[0], 24) << "width in bits";
    EXPECT_EQ(image[1], 2);
    EXPECT_EQ(image[2], 0x0201);
    EXPECT_EQ(image[3], 0x0403);
    EXPECT_EQ(image[4], 0x0605);
}

TEST(Block, GetOffTheScreenReadsZeros) {
    ClearScreen(7);
    BlockImage image(BlockImageWords(3, 3), -1);
    GetBlock(-1, -1, 1, 1, image);
    EXPECT_EQ(image[2], 0x0000) << "the row above the screen";
    EXPECT_EQ(image[3], 0x0000);
    EXPECT_EQ(image[4], 0x0707) << "left of the screen, then (0, 0) and (1, 0)";
    EXPECT_EQ(image[5], 0x0700);
    EXPECT_EQ(image[6] & 0xFF, 0x07);
}

TEST(Block, TooSmallAnArrayIsAnErrorAndStaysUntouched) {
    static int calls;
    calls = 0;
    InstallErrorHandler([] { ++calls; });
    BlockImage image(3, 7);
    GetBlock(0, 0, 9, 9, image);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(image, BlockImage(3, 7));
    ResetErrors();
}

TEST(Block, PutCopiesXorsAndClipsAtEveryEdge) {
    ClearScreen(0);
    BoxFill(0, 0, 3, 3, 6);
    BlockImage image(BlockImageWords(4, 4));
    GetBlock(0, 0, 3, 3, image);
    struct Case { int X, Y; int InsideX, InsideY; };
    const Case edges[] = {{-2, 50, 0, 51}, {318, 50, 319, 51}, {50, -2, 51, 0}, {50, 198, 51, 199}, {-3, -3, 0, 0}};
    for (const auto& c : edges) {
        ClearScreen(1);
        PutBlock(c.X, c.Y, image);
        EXPECT_EQ(Point(c.InsideX, c.InsideY), 6) << c.X << "," << c.Y;
    }
    ClearScreen(3);
    PutBlock(10, 10, image, PutAction::Xor);
    EXPECT_EQ(Point(10, 10), 3 ^ 6);
    PutBlock(10, 10, image, PutAction::Xor);
    EXPECT_EQ(Point(10, 10), 3) << "xor twice gives the screen back";
}

TEST(Block, PutNeverReadsBeyondTheArray) {
    // A header that claims more than the words hold: only the bytes present are drawn.
    ClearScreen(0);
    BlockImage image = {static_cast<int16_t>(100 * 8), 100, 0x0909};
    PutBlock(0, 0, image);
    EXPECT_EQ(Point(0, 0), 9);
    EXPECT_EQ(Point(1, 0), 9);
    EXPECT_EQ(Point(2, 0), 0);
}

TEST(ChangedRows, EveryWriteStaysInsideTheRowsItReports) {
    // Each writer on a busy screen, some partly or wholly off it: every row outside the rows
    // reported holds what it held before, so comparing those rows alone finds every change.
    const struct {
        const char* What;
        void (*Draw)();
    } writes[] = {
        {"a pixel", [] { PSet(3, 120, 200); }},
        {"a pixel off the screen", [] { PSet(3, 250, 200); }},
        {"a line up", [] { Line(300, 150, 10, 20, 201); }},
        {"a line off the bottom", [] { Line(0, 190, 5, 230, 202); }},
        {"an outline upside down", [] { Box(40, 90, 60, 70, 203); }},
        {"an outline past the top", [] { Box(40, -5, 60, 3, 204); }},
        {"a filled box", [] { BoxFill(10, 30, 20, 33, 205); }},
        {"a circle at the edge", [] { Circle(100, 2, 9, 206); }},
        {"a fill", [] { Paint(150, 100, 207, 1); }},
        {"a block", [] { PutBlock(30, 180, {8 * 3, 4, 0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C}); }},
        {"a block past the top, xored", [] { PutBlock(30, -2, {8 * 3, 4, 0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C}, PutAction::Xor); }},
        {"the whole screen", [] { ClearScreen(3); }},
        {"the raw memory", [] { ScreenMemory()[ScreenBytes - 1] = 208; }},
    };
    for (const auto& write : writes) {
        ClearScreen(0);
        for (int y = 0; y < ScreenHeight; y += 7) Line(0, y, ScreenWidth - 1, y, 1);
        const std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenBytes);
        ClearScreenChanged();
        int top = 0, bottom = 0;
        ScreenChangedRows(top, bottom);
        EXPECT_GT(top, bottom) << "nothing written yet";
        write.Draw();
        EXPECT_TRUE(ScreenChanged()) << write.What;
        ScreenChangedRows(top, bottom);
        for (int y = 0; y < ScreenHeight; ++y) {
            if (y >= top && y <= bottom) continue;
            EXPECT_EQ(std::memcmp(ScreenPixels() + y * ScreenWidth, before.data() + y * ScreenWidth, ScreenWidth), 0)
                << write.What << ": row " << y << " changed outside rows " << top << " to " << bottom;
        }
    }
}

TEST(Block, BytesAppendedInBulkAreTheBytesReadOneByOne) {
    // Odd and even starts, a run that ends past the words (read as 0), onto bytes already there.
    const BlockImage image = {4, 1, 0x0201, 0x0403, static_cast<int16_t>(0xFF05)};
    struct Case {
        size_t Index, Count;
    };
    for (const Case c : {Case{4, 2}, Case{5, 3}, Case{0, 10}, Case{8, 4}, Case{3, 0}}) {
        std::vector<uint8_t> bulk = {7}, single = {7};
        AppendBlockBytes(image, c.Index, c.Count, bulk);
        for (size_t k = 0; k < c.Count; ++k) single.push_back(BlockByte(image, c.Index + k));
        EXPECT_EQ(bulk, single) << "from " << c.Index << ", " << c.Count << " bytes";
    }
}

}  // namespace
}  // namespace moxil
