// Text and binary files with the original language's rules, the error model, and listings.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

using testing::TempDir;

// Goes up by one for every error reported while the fixture's handler is installed. It lives at
// file scope because the handler is a lambda without captures; tests that check several cases in a
// row set it back to zero themselves.
int HandlerCalls = 0;

// Gives each test a fresh directory, a zero error count and a handler that only counts. Files are
// named relative to the current directory, and the listings of "." expect exactly what the test
// wrote there.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        HandlerCalls = 0;
        // The handler returns instead of stopping the program, so a failing call comes back to the
        // test with its neutral result, and the count shows how many errors were raised on the
        // way.
        InstallErrorHandler([] { ++HandlerCalls; });
    }
    void TearDown() override { ResetErrors(); }
    TempDir Dir;
};

TEST_F(FilesTest, NumbersAreReadAcrossBlanksCommasAndLineEnds) {
    // One separator may be a run of blanks, a comma with blanks around it, an empty line or a bare
    // line feed. The last number has no line end at all and must still be read, after which Eof
    // holds.
    TempDir::Write("n.txt", " 20             12 \r\n1,2 , 3\r\n\r\n  -4.5\n7");
    BasicFile f;
    ASSERT_TRUE(f.Open("n.txt", FileMode::Input));
    for (double expected : {20.0, 12.0, 1.0, 2.0, 3.0, -4.5, 7.0}) EXPECT_EQ(f.InputNumber(), expected);
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(HandlerCalls, 0);
    // Zero is also a valid number, so a caller tells the end of the data from a real 0 only by
    // asking Eof first or by the error raised here.
    EXPECT_EQ(f.InputNumber(), 0) << "reading past the end";
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(LastError(), static_cast<int>(RunError::InputPastEnd));
}

// A field that isn't a number is used up and gives 0 without an error: "abc" is 0, and "12x" gives
// its leading 12. Only the 16-bit read complains, since 40000 is above 32767, and it too returns
// 0.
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

// PrintNumber puts a blank or a minus sign before the digits and a blank after them, while Print
// adds nothing. The pieces are " 20 ", "-3 ", "63,0,10" and the line end, which join to the
// expected line.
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
    // Str keeps the sign position but has no blank at the end. A fraction below one loses its
    // leading zero, so 0.5 becomes " .5", and 1e8 goes over to exponent form.
    for (auto [v, s] : {Case{0, " 0"}, Case{16, " 16"}, Case{-1, "-1"}, Case{0.5, " .5"}, Case{-2.25, "-2.25"},
                        Case{32767, " 32767"}, Case{1e8, " 1E+08"}})
        EXPECT_EQ(Str(v), s) << v;
    EXPECT_EQ(PrintNumber(7), " 7 ");
    struct Round { double Value; long Nearest; };
    // Exact halves go to the even neighbour, so 2.5 falls to 2 while 3.5 and 143.5 rise to 4 and
    // 144. Anything else goes to the nearest integer, as 147.25 does.
    for (auto [v, n] : {Round{2.5, 2}, Round{3.5, 4}, Round{-2.5, -2}, Round{147.25, 147}, Round{143.5, 144}})
        EXPECT_EQ(RoundHalfEven(v), n) << v;
    // The number is read as far as it goes; an exponent counts only with digits.
    struct Read { const char* Text; double Value; };
    // D works as an exponent letter like E, in either case: "12d-3" is 0.012. Reading stops at the
    // second point of "1.2.3" and at the blank after the sign in " - 5", which leaves no digits
    // and so gives 0. A value too large for a double gives 0, not infinity.
    for (auto [t, v] : {Read{"  -12.5e1xyz", -125}, Read{"x1", 0}, Read{"-.5", -0.5}, Read{"3.", 3}, Read{"1D2", 100},
                        Read{"12d-3", 0.012}, Read{"2e+", 2}, Read{"1.2.3", 1.2}, Read{"+.", 0}, Read{" - 5", 0},
                        Read{"1e999", 0}})
        EXPECT_EQ(Val(t), v) << t;
}

TEST_F(FilesTest, AFailingOpenCallsTheHandlerOnceAndExecutionGoesOn) {
    BasicFile f;
    // A failed open is reported twice over, by the false result and by one call of the handler, so
    // callers that ignore the result still raise the error.
    EXPECT_FALSE(f.Open("missing.til", FileMode::Input));
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(LastError(), static_cast<int>(RunError::FileNotFound));
    // Every further use of the file that did not open is an error of its own, with neutral results.
    EXPECT_EQ(f.InputNumber(), 0);
    EXPECT_EQ(f.LineInput(), "");
    // One call from the open, one from InputNumber and one from LineInput.
    EXPECT_EQ(HandlerCalls, 3);
}

TEST_F(FilesTest, BinaryReadsPastTheEndLeaveTheBufferUntouched) {
    // The length is passed explicitly because the text holds a zero byte, at which a plain C
    // string would end.
    TempDir::Write("b.bin", std::string("\x45\x00\x10", 3));
    BasicFile f;
    ASSERT_TRUE(f.Open("b.bin", FileMode::Binary));
    // Positions count from 1 and words are stored low byte first: 0x45 then 0x00 gives 69.
    EXPECT_EQ(f.GetWord(1), 69);
    uint8_t buffer[4] = {9, 9, 9, 9};
    // The file has only three bytes, so four can't be had from any position. The bytes that do
    // exist are not delivered either: the read is all or nothing, and the caller's buffer keeps
    // its 9.
    f.Get(0, buffer, 4);
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(buffer[0], 9);
}

// Binary mode neither empties the file on opening nor shortens it on closing. Of 800 bytes the
// first 732 are replaced and the last 68 stay, unlike Output, which starts the file anew.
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
    // The obstacle already shows at Open, not first at Close, so a caller learns that it can't
    // save before it has printed anything.
    EXPECT_FALSE(f.Open("hero.til", FileMode::Output));
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(TempDir::Read("hero.til"), "old");
    // A missing directory in the path has its own code, distinct from the one for a missing file.
    EXPECT_FALSE(f.Open("no-dir/hero.til", FileMode::Output));
    EXPECT_EQ(LastError(), static_cast<int>(RunError::PathNotFound));
}

TEST_F(FilesTest, BinaryFilesThatCannotBeWrittenCanStillBeRead) {
    TempDir::Write("font.qbf", std::string(732, 'x'));
    // Nothing can be written beside the file, as in a read-only directory.
    std::filesystem::create_directory(".font.qbf.saving");
    BasicFile f;
    // Opening in binary succeeds without a report even though a save is impossible, because a
    // caller may only want to read. The error is held back until the first Put.
    ASSERT_TRUE(f.Open("font.qbf", FileMode::Binary));
    EXPECT_EQ(f.GetByte(732), 'x');
    EXPECT_EQ(HandlerCalls, 0);
    f.Put(1, "y", 1);
    EXPECT_EQ(HandlerCalls, 1) << "writing is refused";
    f.Close();
    EXPECT_EQ(TempDir::Read("font.qbf"), std::string(732, 'x'));
}

// A read limit: only the first bytes are held, the file keeps its whole length, a limited binary
// file takes no writing, and a file beyond the suite's largest may be read in part though not
// whole.
TEST_F(FilesTest, AReadLimitHoldsOnlyTheFirstBytes) {
    TempDir::Write("long.txt", "1 2 3 4 5 6\r\n");
    BasicFile text;
    // Four bytes hold "1 2 ", so two numbers come out and Eof is then true, although Length still
    // gives the 13 bytes on disk. Code that reads with a limit can't use Length to tell how much
    // it may read.
    ASSERT_TRUE(text.Open("long.txt", FileMode::Input, 4));
    EXPECT_EQ(text.Length(), 13);
    EXPECT_EQ(text.InputNumber(), 1);
    EXPECT_EQ(text.InputNumber(), 2);
    EXPECT_TRUE(text.Eof());
    text.Close();

    BasicFile binary;
    ASSERT_TRUE(binary.Open("long.txt", FileMode::Binary, 2));
    EXPECT_EQ(binary.Length(), 13);
    EXPECT_EQ(binary.GetByte(2), ' ');
    // Only two of the 13 bytes are held. Writing the file back from them would lose the other
    // eleven, so Put reports an error and the file stays whole.
    binary.Put(1, "9", 1);
    EXPECT_EQ(HandlerCalls, 1) << "writing is refused";
    binary.Close();
    EXPECT_EQ(TempDir::Read("long.txt"), "1 2 3 4 5 6\r\n");
    // With a limit, opening a missing name in binary succeeds and raises no error, so success here
    // doesn't prove that the file exists.
    ASSERT_TRUE(binary.Open("missing.bin", FileMode::Binary, 2));
    binary.Close();
    EXPECT_FALSE(std::filesystem::exists("missing.bin")) << "nothing is created";

    // The file is stretched to one byte more than 16 MiB. Eight bytes of it can be read under a
    // limit, but opening it whole is refused; that refusal and the earlier Put make the two errors
    // counted at the end.
    std::filesystem::resize_file("long.txt", (16u << 20) + 1);
    BasicFile huge;
    EXPECT_TRUE(huge.Open("long.txt", FileMode::Input, 8));
    huge.Close();
    EXPECT_FALSE(huge.Open("long.txt", FileMode::Input));
    EXPECT_EQ(HandlerCalls, 2);
}

// A file marked read-only is refused for every kind of writing, even where the directory would take
// the sibling that replaces it, and can still be read in binary.
TEST_F(FilesTest, AReadOnlyFileIsNeverReplaced) {
    namespace fs = std::filesystem;
    TempDir::Write("game.bas", "PRINT 1");
    fs::permissions("game.bas", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Output and Append are refused at Open, each with one error, while Binary opens for reading
    // and is refused at Put. A caller must therefore expect the refusal at different moments
    // depending on the mode.
    for (FileMode mode : {FileMode::Output, FileMode::Append}) {
        BasicFile f;
        EXPECT_FALSE(f.Open("game.bas", mode));
        EXPECT_EQ(LastError(), static_cast<int>(RunError::PermissionDenied));
    }
    BasicFile f;
    ASSERT_TRUE(f.Open("game.bas", FileMode::Binary));
    EXPECT_EQ(f.GetByte(1), 'P');
    f.Put(1, "Q", 1);
    f.Close();
    EXPECT_EQ(HandlerCalls, 3) << "the two opens and the binary write";
    EXPECT_EQ(TempDir::Read("game.bas"), "PRINT 1");
}

TEST_F(FilesTest, BlockSaveRoundTripAndLyingLengths) {
    const uint8_t data[] = {1, 2, 3, 4, 5};
    BlockSave("p.til", data, sizeof data);
    // Seven header bytes come before the five data bytes. BlockLoad returns the data alone, and
    // its second argument is the largest data length the caller accepts.
    EXPECT_EQ(FileSize("p.til"), 12);
    EXPECT_EQ(BlockLoad("p.til", 100), std::vector<uint8_t>(data, data + 5));
    EXPECT_EQ(HandlerCalls, 0);
    struct Bad { const char* Why; std::string Bytes; size_t Max; };
    EXPECT_TRUE(BlockLoad("missing.til", 100).empty());
    EXPECT_EQ(LastError(), static_cast<int>(RunError::FileNotFound));
    // The second entry lacks the 0xFD at the start. The third gives its length as 0x10 0x00, low
    // byte first, which is 16, but only one data byte follows. The last is a sound file of five
    // data bytes offered to a caller with room for four. None may yield part of its data: the
    // result is empty, with one error.
    const Bad bad[] = {{"empty", "", 100},
                       {"no mark", std::string("\x00\x00\xA0\x00\x00\x01\x00\x07", 8), 100},
                       {"longer than the file", std::string("\xFD\x00\xA0\x00\x00\x10\x00\x07", 8), 100},
                       {"longer than the buffer", TempDir::Read("p.til"), 4}};
    for (const auto& b : bad) {
        TempDir::Write("bad.til", b.Bytes);
        // The count is reset for each entry because the missing file above has already raised an
        // error.
        HandlerCalls = 0;
        EXPECT_TRUE(BlockLoad("bad.til", b.Max).empty()) << b.Why;
        EXPECT_EQ(HandlerCalls, 1) << b.Why;
    }
}

TEST_F(FilesTest, ListingsMatchMasksWithoutCaseInNameOrder) {
    for (const char* name : {"b.til", "A.TIL", "c.til.bak", "readme", "Tree.Til", "temp.tmp", "map1.map"})
        TempDir::Write(name, "x");
    // Neither directory name has an extension, so "*." would match both; the listing of "readme"
    // alone shows that ListFiles leaves directories out.
    std::filesystem::create_directory("tiles");
    std::filesystem::create_directory("Art");
    EXPECT_EQ(ListFiles(".", "*.til"), (std::vector<std::string>{"A.TIL", "b.til", "Tree.Til"}));
    EXPECT_EQ(ListFiles(".", "*."), (std::vector<std::string>{"readme"}));
    EXPECT_EQ(ListFiles(".", "map?.MAP"), (std::vector<std::string>{"map1.map"}));
    // "*.*" takes names without a dot as well, so "readme" is among the seven.
    EXPECT_EQ(ListFiles(".", "*.*").size(), 7u);
    EXPECT_EQ(ListDirectories("."), (std::vector<std::string>{"Art", "tiles"}));
}

TEST_F(FilesTest, LowerCaseOrderPutsTheMarksBetweenTheAlphabetsFirst) {
    for (const char* name : {"b.til", "_a.til", "B2.til", "[x.til", "a.til", "A.til", "notes.txt"})
        TempDir::Write(name, "x");
    // Upper-cased, "_" and "[" sort after the letters; lower-cased, before them. Names that fold
    // alike keep the order of the names themselves.
    EXPECT_EQ(ListFiles(".", "*.til"),
              (std::vector<std::string>{"A.til", "a.til", "b.til", "B2.til", "[x.til", "_a.til"}));
    // Both orders place "b.til" before "B2.til" because the point sorts before the digit, and
    // "A.til" before "a.til" because names that fold alike fall back on their own bytes. Only the
    // two names that start with a mark move.
    EXPECT_EQ(ListFilesLowerOrder(".", "*.til"),
              (std::vector<std::string>{"[x.til", "_a.til", "A.til", "a.til", "b.til", "B2.til"}));
}

// A question mark stands for exactly one character, so "map?.map" takes neither "map.map" nor
// "map12.map", and "?" doesn't match an empty name. The masks with many stars run against a
// 250-letter extension: a matcher that tried every way of sharing the letters among the stars
// would practically never finish.
TEST(MatchMask, NamesAgainstMasks) {
    struct MaskCase { const char* Mask; std::string Name; bool Match; };
    const std::string longExt = "a." + std::string(250, 'x');
    const MaskCase cases[] = {
        {"*.til", "hero.til", true},      {"*.til", "HERO.TIL", true},     {"*.til", "hero.tile", false},
        {"*.til", "c.til.bak", false},    {"*.*", "readme", true},         {"*.", "readme", true},
        {"*.", "a.til", false},           {"map?.map", "map1.map", true},  {"map?.map", "map.map", false},
        {"map?.map", "map12.map", false}, {"*a*b*c.*", "xaybzc.q", true},  {"*a*b*c.*", "xacb.q", false},
        {"h*o.t?l", "hello.tel", true},   {"**.t*", "x.t", true},          {"?", "", false},
        {"*.**********b", longExt, false}, {"*.**********x", longExt, true}, {"*.*x*x*x*x*x*x*y", longExt, false},
        {"", "a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchMask(c.Name, c.Mask), c.Match) << c.Mask << " / " << c.Name.substr(0, 20);
}

// The same guard for the whole listing, with a real file whose name of 252 bytes still fits the
// file system. The first mask fails only at its final letter, which is the costly case for a
// matcher that backtracks.
TEST_F(FilesTest, AManyStarMaskOverALongNameReturns) {
    TempDir::Write("a." + std::string(250, 'q'), "x");
    EXPECT_TRUE(ListFiles(".", "*.**********b").empty());
    EXPECT_EQ(ListFiles(".", "*.*****q").size(), 1u);
}

// Every change inside the current directory while `read` runs, as the kernel reports them.
std::vector<std::string> ChangesDuring(const std::function<void()>& read) {
    // Non-blocking, so that the loop below ends when the queue is empty instead of waiting for a
    // further event.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    // The watch must be in place before the callback runs, or early changes would be missed.
    // Opening and reading are not in the mask, so a plain load reports nothing, while
    // IN_CLOSE_WRITE catches a file that was merely opened for writing and closed again.
    inotify_add_watch(fd, ".", IN_CREATE | IN_DELETE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                   IN_CLOSE_WRITE);
    read();
    std::vector<std::string> changes;
    alignas(inotify_event) char buffer[4096];
    // The global qualifier is needed because the parameter named read hides the system call.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // An event about the watched directory itself carries no name and is recorded as "?",
            // so it still counts as a change.
            changes.push_back(event->len > 0 ? event->name : "?");
            // Records vary in length: a fixed header, then a name field of len bytes, padding
            // included. With a 16-byte header and a 16-byte field the next record starts 32 bytes
            // on; stepping by the header alone would read name bytes as an event.
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(fd);
    return changes;
}

TEST_F(FilesTest, LoadsCreateChangeAndDeleteNothing) {
    TempDir::Write("font.qbf", std::string(732, 'x'));
    TempDir::Write("p.til", std::string("\xFD\x00\xA0\x00\x00\x02\x00\x07\x08", 9));
    // Both files are written before the watch starts, so the setup itself doesn't count as a
    // change.
    const auto changes = ChangesDuring([] {
        for (FileMode mode : {FileMode::Input, FileMode::Binary}) {
            BasicFile f;
            ASSERT_TRUE(f.Open("font.qbf", mode));
            if (mode == FileMode::Binary) {
                EXPECT_EQ(f.GetByte(1), 'x');
            }
            f.Close();
        }
        EXPECT_EQ(BlockLoad("p.til", 10).size(), 2u);
        EXPECT_TRUE(FileExists("font.qbf"));
        EXPECT_EQ(ListFiles(".", "*.*").size(), 2u);
    });
    // Calling front on an empty list would be undefined, but the message is evaluated only when
    // the check fails, and then there is at least one entry.
    EXPECT_TRUE(changes.empty()) << changes.size() << " changes, the first to " << changes.front();
    EXPECT_EQ(HandlerCalls, 0);
}

TEST_F(FilesTest, AStaleSiblingIsNeverListedAndTheNextSaveRemovesIt) {
    TempDir::Write("hero.til", "old");
    TempDir::Write(".hero.til.saving", "half a save");
    TempDir::Write("victim", "keep");
    // This sibling belongs to a file that doesn't exist yet, so the loop covers a save over an old
    // file as well as one under a new name.
    std::filesystem::create_symlink("victim", ".map.til.saving");
    EXPECT_EQ(ListFiles(".", "*.*"), (std::vector<std::string>{"hero.til", "victim"}));
    for (const char* name : {"hero.til", "map.til"}) {
        BasicFile f;
        ASSERT_TRUE(f.Open(name, FileMode::Output));
        f.Print("new");
        f.Close();
        EXPECT_EQ(TempDir::Read(name), "new") << name;
        // symlink_status looks at the link itself. Without it the question would be about the
        // link's target, not about whether the sibling is still there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(std::string(".") + name + ".saving")))
            << name;
    }
    EXPECT_EQ(TempDir::Read("victim"), "keep") << "the stale sibling was a link: nothing is written through it";
    EXPECT_EQ(HandlerCalls, 0);
}

TEST_F(FilesTest, AReadOnlyFileIsNotSavedOver) {
    namespace fs = std::filesystem;
    TempDir::Write("hero.til", "mine");
    fs::permissions("hero.til", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (FileMode mode : {FileMode::Output, FileMode::Append}) {
        HandlerCalls = 0;
        BasicFile f;
        EXPECT_FALSE(f.Open("hero.til", mode));
        EXPECT_EQ(HandlerCalls, 1);
        EXPECT_EQ(LastError(), static_cast<int>(RunError::PermissionDenied));
    }
    // BlockSave is called here without a result to check; the refusal shows in the unchanged
    // contents read further down.
    BlockSave("hero.til", reinterpret_cast<const uint8_t*>("ab"), 2);
    BasicFile f;
    ASSERT_TRUE(f.Open("hero.til", FileMode::Binary)) << "still readable";
    EXPECT_EQ(f.GetByte(1), 'm');
    f.Put(1, "x", 1);
    f.Close();
    EXPECT_EQ(TempDir::Read("hero.til"), "mine");
    // The permission bits must be as before: a save may not make the file writable for a moment
    // and leave it so.
    EXPECT_EQ(fs::status("hero.til").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(ListFiles(".", "*.*"), (std::vector<std::string>{"hero.til"}));
}

TEST_F(FilesTest, ASaveThroughASymbolicLinkWritesTheFileItPointsTo) {
    namespace fs = std::filesystem;
    fs::create_directory("art");
    TempDir::Write("art/hero.til", "old");
    // No rights for group and others, which usually differs from what a newly created file gets,
    // so a replacement that failed to take over the old bits would show up below.
    fs::permissions("art/hero.til", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("art/hero.til", "hero.til");
    fs::create_symlink("hero.til", "again.til");  // a link to the link
    BlockSave("hero.til", reinterpret_cast<const uint8_t*>("ab"), 2);
    EXPECT_TRUE(fs::is_symlink("hero.til"));
    // Skips the seven header bytes of a block save to compare the data alone.
    EXPECT_EQ(TempDir::Read("art/hero.til").substr(7), "ab");
    BasicFile f;
    ASSERT_TRUE(f.Open("again.til", FileMode::Output));
    f.Print("via two links");
    f.Close();
    // Replacing the name that was opened would turn a link into a plain file and leave the art
    // file old. The save has to follow the whole chain and replace only the file at its end.
    EXPECT_TRUE(fs::is_symlink("again.til"));
    EXPECT_TRUE(fs::is_symlink("hero.til"));
    EXPECT_EQ(TempDir::Read("art/hero.til"), "via two links");
    EXPECT_EQ(fs::status("art/hero.til").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << "the saved file keeps its permission bits";
    EXPECT_EQ(ListFiles("art", "*.*"), (std::vector<std::string>{"hero.til"}));
    EXPECT_EQ(HandlerCalls, 0);
}

// Names up to the file system's limit of 255 bytes save over their file, each through a hidden
// sibling of its own that is never listed; two long names alike in their first 247 bytes too.
TEST_F(FilesTest, NamesUpToTheLimitAreSavedOver) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // The usual sibling name adds 8 bytes, a point in front and ".saving" behind. A name of 247
    // bytes just reaches the limit of 255 with it; from 248 on the sibling's name has to be formed
    // differently.
    for (const size_t length : {247u, 248u, 250u, 255u}) names.push_back(std::string(length - 4, 'a') + ".til");
    names.push_back(std::string(247, 'a') + "\xC3\xA9.til");  // a two-byte character where the cut falls
    names.push_back(std::string(247, 'a') + "bbbb.til");
    for (const std::string& name : names) {
        TempDir::Write(name, "old");
        // SaveWholeFile returns a failure or nothing, so false here means that the save succeeded.
        ASSERT_FALSE(SaveWholeFile(name, {'n', 'e', 'w'})) << name.size();
        EXPECT_EQ(TempDir::Read(name), "new") << name.size();
        BasicFile f;
        ASSERT_TRUE(f.Open(name, FileMode::Output)) << name.size();
        // Each file receives its own name as its contents, so two long names that ended up in the
        // same file would be noticed.
        f.Print(name);
        f.Close();
        EXPECT_EQ(TempDir::Read(name), name) << name.size();
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> listed = ListFiles(".", "*.til");
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, names);
    // Counts the directory's entries directly, hidden ones included, since ListFiles would not
    // show a leftover sibling.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), static_cast<long>(names.size()))
        << "no sibling left";
    EXPECT_EQ(HandlerCalls, 0);
}

// A name whose links lead round to themselves is no file: neither read nor saved, and not
// taken for a read-only file.
TEST_F(FilesTest, ALinkLoopIsNotAFile) {
    std::filesystem::create_symlink("loop.bas", "loop.bas");
    BasicFile f;
    EXPECT_FALSE(f.Open("loop.bas", FileMode::Append));
    EXPECT_EQ(LastCause(), ErrorCause::NotAFile);
    EXPECT_FALSE(f.Open("loop.bas", FileMode::Binary));
    EXPECT_EQ(LastCause(), ErrorCause::NotAFile);
    const auto failure = SaveWholeFile("loop.bas", {'x'});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Cause, ErrorCause::NotAFile);
    // Renaming a finished sibling onto this name would succeed and replace the link, so the
    // refusal has to come before that step.
    EXPECT_TRUE(std::filesystem::is_symlink("loop.bas"));
}

// A failed change raises one error and leaves the program in the directory where it was, so
// relative names keep their meaning.
TEST_F(FilesTest, ChangeDirectoryToAMissingPathIsAnError) {
    const std::string here = CurrentDirectory();
    ChangeDirectory("no-such-dir");
    EXPECT_EQ(HandlerCalls, 1);
    EXPECT_EQ(CurrentDirectory(), here);
    EXPECT_TRUE(IsRootDirectory("/"));
    EXPECT_FALSE(IsRootDirectory(here));
}

// An append goes onto the end of the file itself: through a link onto the file it points to, the
// link left a link; a new name becomes a file. A write that stores less than the text, or a close
// that fails, cuts the file back to its old bytes, and a new file it had made is gone again.
TEST_F(FilesTest, AnAppendWritesTheFileInPlaceOrLeavesItAsItWas) {
    namespace fs = std::filesystem;
    struct Case {
        const char* Name;
        const char* Before;  // nullptr: no file
        FileFault Fault;
        size_t After;
        const char* Expected;  // nullptr: no file
    };
    // "added" has five bytes, so faults after 2 and 3 bytes strike inside the text. After a short
    // write of 2 the file would end in "ad", and it must be cut back to the five bytes of
    // "old\r\n". For a new file there are no old bytes to return to, so the file itself has to go.
    const Case cases[] = {
        {"a new file", nullptr, FileFault::None, 0, "added"},
        {"an existing file", "old\r\n", FileFault::None, 0, "old\r\nadded"},
        {"a short write", "old\r\n", FileFault::ShortWrite, 2, "old\r\n"},
        {"a write that fails", "old\r\n", FileFault::WriteFailsAfter, 3, "old\r\n"},
        {"a close that fails", "old\r\n", FileFault::CloseFails, 0, "old\r\n"},
        {"a short write to a new file", nullptr, FileFault::ShortWrite, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove("game.bas");
        if (c.Before) TempDir::Write("game.bas", c.Before);
        HandlerCalls = 0;
        InjectFileFault(c.Fault, "game.bas", c.After);
        BasicFile f;
        // The open succeeds under each of these faults; the failure comes later, from the printing
        // or closing, and the checks therefore wait until after Close.
        ASSERT_TRUE(f.Open("game.bas", FileMode::Append));
        f.Print("added");
        f.Close();
        ClearFileFault();
        // One failed append gives exactly one error, whichever step failed; cutting the file back
        // must not raise a second.
        EXPECT_EQ(HandlerCalls, c.Fault == FileFault::None ? 0 : 1);
        if (c.Expected) {
            EXPECT_EQ(TempDir::Read("game.bas"), c.Expected);
        } else {
            EXPECT_FALSE(fs::exists("game.bas"));
        }
    }
    fs::create_directory("src");
    TempDir::Write("src/game.bas", "old\r\n");
    fs::create_symlink("src/game.bas", "link.bas");
    BasicFile f;
    ASSERT_TRUE(f.Open("link.bas", FileMode::Append));
    f.Print("added");
    f.Close();
    EXPECT_TRUE(fs::is_symlink("link.bas"));
    EXPECT_EQ(TempDir::Read("src/game.bas"), "old\r\nadded");
}

}  // namespace
}  // namespace moxil
