// Text and binary files with the original language's rules, the error model, and listings.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

using testing::TempDir;

int HandlerCalls = 0;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        HandlerCalls = 0;
        InstallErrorHandler([] { ++HandlerCalls; });
    }
    void TearDown() override { ResetErrors(); }
    TempDir Dir;
};

TEST_F(FilesTest, NumbersAreReadAcrossBlanksCommasAndLineEnds) {
    TempDir::Write("n.txt", " 20             12 \r\n1,2 , 3\r\n\r\n  -4.5\n7");
    BasicFile f;
    ASSERT_TRUE(f.Open("n.txt", FileMode::Input));
    for (double expected : {20.0, 12.0, 1.0, 2.0, 3.0, -4.5, 7.0}) EXPECT_EQ(f.InputNumber(), expected);
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(HandlerCalls, 0);
    EXPECT_EQ(f.InputNumber(), 0) << "reading past the end";
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(LastError(), static_cast<int>(RunError::InputPastEnd));
}

TEST_F(FilesTest, TextWhereANumberBelongsIsZeroAndOutOfRangeIsAnError) {
    TempDir::Write("t.txt", "abc,12x,40000\r\n");
    BasicFile f;
    ASSERT_TRUE(f.Open("t.txt", FileMode::Input));
    EXPECT_EQ(f.InputNumber(), 0);
    EXPECT_EQ(f.InputNumber(), 12);
    EXPECT_EQ(HandlerCalls, 0);
    EXPECT_EQ(f.InputInt16(), 0);
    EXPECT_EQ(HandlerCalls, 1) << "40000 does not fit a 16-bit variable";
}

TEST_F(FilesTest, PrintWritesNumbersWithSignPositionAndCrLf) {
    BasicFile f;
    ASSERT_TRUE(f.Open("p.txt", FileMode::Output));
    f.PrintNumber(20);
    f.PrintNumber(-3);
    f.Print("63,0,10");
    f.EndLine();
    f.Close();
    EXPECT_EQ(TempDir::Read("p.txt"), " 20 -3 63,0,10\r\n");
}

TEST(Numbers, TextFormsAndRounding) {
    struct Case { double Value; const char* Str; };
    for (auto [v, s] : {Case{0, " 0"}, Case{16, " 16"}, Case{-1, "-1"}, Case{0.5, " .5"}, Case{-2.25, "-2.25"},
                        Case{32767, " 32767"}, Case{1e8, " 1E+08"}})
        EXPECT_EQ(Str(v), s) << v;
    EXPECT_EQ(PrintNumber(7), " 7 ");
    struct Round { double Value; long Nearest; };
    for (auto [v, n] : {Round{2.5, 2}, Round{3.5, 4}, Round{-2.5, -2}, Round{147.25, 147}, Round{143.5, 144}})
        EXPECT_EQ(RoundHalfEven(v), n) << v;
    EXPECT_EQ(Val("  -12.5e1xyz"), -125);
    EXPECT_EQ(Val("x1"), 0);
}

TEST_F(FilesTest, AFailingOpenCallsTheHandlerOnceAndExecutionGoesOn) {
    BasicFile f;
    EXPECT_FALSE(f.Open("missing.til", FileMode::Input));
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(LastError(), static_cast<int>(RunError::FileNotFound));
    // Every further use of the file that did not open is an error of its own, with neutral results.
    EXPECT_EQ(f.InputNumber(), 0);
    EXPECT_EQ(f.LineInput(), "");
    EXPECT_EQ(HandlerCalls, 3);
}

TEST_F(FilesTest, BinaryReadsPastTheEndLeaveTheBufferUntouched) {
    TempDir::Write("b.bin", std::string("\x45\x00\x10", 3));
    BasicFile f;
    ASSERT_TRUE(f.Open("b.bin", FileMode::Binary));
    EXPECT_EQ(f.GetWord(1), 69);
    uint8_t buffer[4] = {9, 9, 9, 9};
    f.Get(0, buffer, 4);
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(buffer[0], 9);
}

TEST_F(FilesTest, BinaryPutOverALongerFileKeepsTheRest) {
    TempDir::Write("f.qbf", std::string(800, 'a'));
    BasicFile f;
    ASSERT_TRUE(f.Open("f.qbf", FileMode::Binary));
    const std::string block(732, 'b');
    f.Put(1, block.data(), block.size());
    f.Close();
    EXPECT_EQ(TempDir::Read("f.qbf"), block + std::string(68, 'a'));
}

TEST_F(FilesTest, AFailedSaveLeavesTheOldFile) {
    TempDir::Write("hero.til", "old");
    // A directory where the save's sibling file must go makes the write fail whatever the rights.
    std::filesystem::create_directory(".hero.til.saving");
    BasicFile f;
    EXPECT_FALSE(f.Open("hero.til", FileMode::Output));
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(TempDir::Read("hero.til"), "old");
    EXPECT_FALSE(f.Open("no-dir/hero.til", FileMode::Output));
    EXPECT_EQ(LastError(), static_cast<int>(RunError::PathNotFound));
}

TEST_F(FilesTest, BinaryFilesThatCannotBeWrittenCanStillBeRead) {
    TempDir::Write("font.qbf", std::string(732, 'x'));
    // Nothing can be written beside the file, as in a read-only directory.
    std::filesystem::create_directory(".font.qbf.saving");
    BasicFile f;
    ASSERT_TRUE(f.Open("font.qbf", FileMode::Binary));
    EXPECT_EQ(f.GetByte(732), 'x');
    EXPECT_EQ(HandlerCalls, 0);
    f.Put(1, "y", 1);
    EXPECT_EQ(HandlerCalls, 1) << "writing is refused";
    f.Close();
    EXPECT_EQ(TempDir::Read("font.qbf"), std::string(732, 'x'));
}

TEST_F(FilesTest, BlockSaveRoundTripAndLyingLengths) {
    const uint8_t data[] = {1, 2, 3, 4, 5};
    BlockSave("p.til", data, sizeof data);
    EXPECT_EQ(FileSize("p.til"), 12);
    EXPECT_EQ(BlockLoad("p.til", 100), std::vector<uint8_t>(data, data + 5));
    EXPECT_EQ(HandlerCalls, 0);
    struct Bad { const char* Why; std::string Bytes; size_t Max; };
    EXPECT_TRUE(BlockLoad("missing.til", 100).empty());
    EXPECT_EQ(LastError(), static_cast<int>(RunError::FileNotFound));
    const Bad bad[] = {{"empty", "", 100},
                       {"no mark", std::string("\x00\x00\xA0\x00\x00\x01\x00\x07", 8), 100},
                       {"longer than the file", std::string("\xFD\x00\xA0\x00\x00\x10\x00\x07", 8), 100},
                       {"longer than the buffer", TempDir::Read("p.til"), 4}};
    for (const auto& b : bad) {
        TempDir::Write("bad.til", b.Bytes);
        HandlerCalls = 0;
        EXPECT_TRUE(BlockLoad("bad.til", b.Max).empty()) << b.Why;
        EXPECT_EQ(HandlerCalls, 1) << b.Why;
    }
}

TEST_F(FilesTest, ListingsMatchMasksWithoutCaseInNameOrder) {
    for (const char* name : {"b.til", "A.TIL", "c.til.bak", "readme", "Tree.Til", "temp.tmp", "map1.map"})
        TempDir::Write(name, "x");
    std::filesystem::create_directory("tiles");
    std::filesystem::create_directory("Art");
    EXPECT_EQ(ListFiles(".", "*.til"), (std::vector<std::string>{"A.TIL", "b.til", "Tree.Til"}));
    EXPECT_EQ(ListFiles(".", "*."), (std::vector<std::string>{"readme"}));
    EXPECT_EQ(ListFiles(".", "map?.MAP"), (std::vector<std::string>{"map1.map"}));
    EXPECT_EQ(ListFiles(".", "*.*").size(), 7u);
    EXPECT_EQ(ListDirectories("."), (std::vector<std::string>{"Art", "tiles"}));
}

TEST_F(FilesTest, LowerCaseOrderPutsTheMarksBetweenTheAlphabetsFirst) {
    for (const char* name : {"b.til", "_a.til", "B2.til", "[x.til", "a.til", "notes.txt"}) TempDir::Write(name, "x");
    // Upper-cased, "_" and "[" sort after the letters; lower-cased, before them.
    EXPECT_EQ(ListFiles(".", "*.til"), (std::vector<std::string>{"a.til", "b.til", "B2.til", "[x.til", "_a.til"}));
    EXPECT_EQ(ListFilesLowerOrder(".", "*.til"),
              (std::vector<std::string>{"[x.til", "_a.til", "a.til", "b.til", "B2.til"}));
}

TEST_F(FilesTest, ChangeDirectoryToAMissingPathIsAnError) {
    const std::string here = CurrentDirectory();
    ChangeDirectory("no-such-dir");
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(CurrentDirectory(), here);
    EXPECT_TRUE(IsRootDirectory("/"));
    EXPECT_FALSE(IsRootDirectory(here));
}

}  // namespace
}  // namespace moxil
