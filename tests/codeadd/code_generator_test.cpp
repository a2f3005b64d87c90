// The code generator through the whole program: what each Utility item appends to a .bas file,
// the targets it refuses or cannot write, and the Wallpaper box.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "codeadd/emitted_routines.h"
#include "codeadd/suite_fixture.h"
#include "platform/file_faults.h"
#include "platform/files.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Each test's directory starts as the workspace without its sample game, so that a target the
// test makes is the browser's first row.
struct Suite : testing::Suite {
    Suite() { fs::remove("quest.bas"); }
};
using testing::OpenItem;

// Past "Press any key", a typed name in the browser.
std::string TypeTarget(const std::string& name) {
    return "key x\nwait 0.5\nclick 100 55\ntype " + name + "\nkey Enter\nwait 1\n";
}
// Past "Press any key", the browser's first file row: one click highlights it, the next chooses.
const std::string PickFirstFile = "key x\nwait 0.5\nclick 80 75\nwait 1\n";

std::string Crlf(std::string_view line) { return std::string(line) + "\r\n"; }

// What one append of `kind` adds: the test line, then the list with the test line as its line 2
// where the loaders have one.
std::string Appended(CodeKind kind) {
    std::string text = Crlf(TestLine);
    for (std::string_view line : RoutineLines(kind)) text += Crlf(line);
    return text;
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
    return lines;
}

struct LineCase {
    const char* Kind;
    int Number;  // 1-based in the kind's list
    int Lead;
    const char* Text;  // after the lead
};
// First and last lines, both test lines, the two lines that end in a blank, each changed line
// and the line after it.
constexpr LineCase ListedLines[] = {
    {"Sprite", 1, 0, "'Created with MOXIL2, Terrano"},
    {"Sprite", 2, 0, "'Delete this line (MOXIL 2 test)"},
    {"Sprite", 10, 0, "SHELL \"dir/b/on/l *.til> temp.tmp\""},
    {"Sprite", 19, 0, "REDIM Tile(Asize, 0 TO TileNum + 1 + 48 \\ (Asize + 1))"},
    {"Sprite", 20, 0, ""},
    {"Sprite", 28, 6, "IF LOF(2) = ((Sizex * Sizey) + 11) OR LOF(2) = ((Sizex * Sizey) + 107) THEN"},
    {"Sprite", 29, 9, "DEF SEG = VARSEG(Tile(Asize, TileNum)): BLOAD Tile$, VARPTR(Tile(Asize, TileNum))"},
    {"Sprite", 33, 3, "ELSE: CLOSE #2: OPEN Tile$ FOR INPUT AS #2"},
    {"Sprite", 34, 6, "INPUT #2, a, b"},
    {"Sprite", 38, 15, "INPUT #2, c: PSET (x + 15, y + 15), c"},
    {"Sprite", 39, 12, "NEXT y"},
    {"Sprite", 52, 0, "END SUB"},
    {"Sprite", 53, 0, "defint a-z"},
    {"Sprite", 60, 3, "TileName$ = KUDRA$ + LTRIM$(STR$(Num%)) + ext$     'ext$=.til or .gfx....whatever"},
    {"Sprite", 74, 0, "END SUB"},
    {"Font", 1, 0, "'Created with MOXIL, Glyvane"},
    {"Font", 2, 0, "'Delete this line (MOXIL 2 test)"},
    {"Font", 3, 0, "SUB LoadFont (Fon$)"},
    {"Font", 11, 0, "IF x = -1 THEN x = CINT(150 - (LEN(Text$) / 2) * 5.5)"},
    {"Font", 12, 0, "if left$(text$,1)=\"+\" then FadeFont$=\"up\":text$=mid$(text$,2,len(text$)):colr=colr-8"},
    {"Font", 16, 3, "CharNum = ASC(MID$(Text$, k)): IF CharNum = 126 THEN CharNum = 34"},
    {"Font", 17, 3, "FOR i = 0 TO 7: IF CharNum < 32 OR CharNum * 8 + i - 255 > 732 THEN EXIT FOR"},
    {"Font", 18, 6, "RowColr = colr: if FadeFont$=\"up\"then RowColr=colr+7-i"},
    {"Font", 19, 6, "if FadeFont$=\"down\"then RowColr=colr+i"},
    {"Font", 20, 6, "q = ASC(MID$(FontData, CharNum * 8 + i - 255))"},
    {"Font", 21, 6, "IF (q AND 1) <> 0 THEN PSET (x  , y + i), RowColr"},
    {"Font", 24, 6, "IF (q AND 8) <> 0 THEN PSET (x + 3 , y + i), RowColr"},
    {"Font", 28, 6, "IF (q AND 128) <> 0 THEN PSET (x + 7, y + i), RowColr"},
    {"Font", 29, 3, "NEXT i"},
    {"Font", 32, 0, "END SUB"},
    {"Map", 1, 0, "'Created with MOXIL, Terrano"},
    {"Map", 2, 0, "'Delete this line (MOXIL 2 test)"},
    {"Map", 5, 0, "'DIM SHARED Map%(1 to X, 1 to Y) "},
    {"Map", 14, 2, "for y=1 to Mapy"},
    {"Map", 19, 0, "END SUB"},
    {"Pal", 1, 0, "DEFINT A-Z"},
    {"Pal", 3, 0, "'DIM SHARED PalArray(0 to 255, 1 to 3)   Put this with DIM's"},
    {"Pal", 4, 0, ""},
    {"Pal", 6, 0, "if input$(1,1)=chr$(&HFD) then "},
    {"Pal", 23, 3, "close #1: exit sub"},
    {"Pal", 24, 0, "end if: close #1: open Pal$ for input As #1"},
    {"Pal", 25, 0, "FOR i = 255 TO 0 STEP -1"},
    {"Pal", 36, 0, "END SUB"},
    {"Fade", 1, 0, "defint a-z"},
    {"Fade", 5, 0, "do:loop until timer-n!>=howlong!"},
    {"Fade", 6, 0, ""},
    {"Fade", 9, 0, "sub Fade (InOut$, Speed%) '1 = slow   5 = fast"},
    {"Fade", 14, 3, "CASE 4: FadeSpeed! = .0000005"},
    {"Fade", 63, 6, "red = red + 1: IF red > PalArray(i, 1) THEN red = PalArray(i, 1)"},
    {"Fade", 76, 0, "end sub"},
};

struct KindCase {
    const char* Kind;
    CodeKind Code;
    size_t Lines;
};
constexpr KindCase Kinds[] = {{"Sprite", CodeKind::Sprite, 74}, {"Font", CodeKind::Font, 32},
                              {"Map", CodeKind::Map, 19},       {"Pal", CodeKind::Pal, 36},
                              {"Fade", CodeKind::Fade, 76}};

TEST(CodeGenerator, EachKindAppendsItsListToANewFile) {
    for (const KindCase& kind : Kinds) {
        Suite suite;
        const PlayResult r = suite.Run(OpenItem(kind.Kind) + TypeTarget("game.bas"));
        ASSERT_EQ(r.Status, 0) << kind.Kind << ": " << r.Message;
        const std::string bytes = TempDir::Read("game.bas");
        EXPECT_EQ(bytes, Appended(kind.Code)) << kind.Kind;
        EXPECT_EQ(bytes.find('\t'), std::string::npos) << kind.Kind;
        const std::vector<std::string> lines = Lines(bytes);
        ASSERT_EQ(lines.size(), kind.Lines + 1) << kind.Kind << ": the test line, then the list";
        EXPECT_EQ(lines[0], TestLine);
        for (const LineCase& c : ListedLines) {
            if (std::string(c.Kind) != kind.Kind) continue;
            EXPECT_EQ(lines[static_cast<size_t>(c.Number)], std::string(static_cast<size_t>(c.Lead), ' ') + c.Text)
                << c.Kind << " line " << c.Number;
        }
    }
}

TEST(CodeGenerator, OnlyTwoLinesEndInABlank) {
    std::vector<std::string> blankEnded;
    for (const KindCase& kind : Kinds)
        for (std::string_view line : RoutineLines(kind.Code))
            if (!line.empty() && line.back() == ' ') blankEnded.emplace_back(line);
    EXPECT_EQ(blankEnded, (std::vector<std::string>{"'DIM SHARED Map%(1 to X, 1 to Y) ", "if input$(1,1)=chr$(&HFD) then "}));
}

// A target that already holds text keeps every byte of it; the append starts right after them.
TEST(CodeGenerator, ExistingTextStaysAndTheSameKindTwiceAppendsTwice) {
    struct Case {
        const char* Name;
        std::string Before;
    };
    const Case cases[] = {{"lines.bas", "PRINT 1\r\nPRINT 2\r\n"},
                          {"joined.bas", "PRINT 1\r\nPRINT 2"},  // the test line joins "PRINT 2"
                          {"empty.bas", ""}};
    for (const Case& c : cases) {
        Suite suite;
        TempDir::Write(c.Name, c.Before);
        const PlayResult r = suite.Run(OpenItem("Map") + TypeTarget(c.Name) + OpenItem("Map") + TypeTarget(c.Name));
        ASSERT_EQ(r.Status, 0) << c.Name << ": " << r.Message;
        EXPECT_EQ(TempDir::Read(c.Name), c.Before + Appended(CodeKind::Map) + Appended(CodeKind::Map)) << c.Name;
    }
    Suite suite;
    TempDir::Write("joined.bas", "PRINT 2");
    ASSERT_EQ(suite.Run(OpenItem("Fade") + TypeTarget("joined.bas")).Status, 0);
    EXPECT_EQ(TempDir::Read("joined.bas").substr(0, 41), "PRINT 2'Delete this line (MOXIL 2 test)\r\n");
}

// Names the browser's field cannot take, picked from its list instead.
TEST(CodeGenerator, LongNamesAndNamesWithSpacesArePickedFromTheList) {
    for (const std::string& name : {std::string("a game with spaces.bas"), "a" + std::string(55, 'b') + ".bas"}) {
        Suite suite;
        TempDir::Write(name, "CLS\r\n");
        const PlayResult r = suite.Run(OpenItem("Pal") + PickFirstFile);
        ASSERT_EQ(r.Status, 0) << name << ": " << r.Message;
        EXPECT_EQ(TempDir::Read(name), "CLS\r\n" + Appended(CodeKind::Pal)) << name;
    }
}

// After a refusal the generator box is back: Esc there leaves, and the suite goes on to its menu.
constexpr const char* BoxAgainThenLeave =
    "expect 50 50 27\nexpect 52 52 21\nkey Esc\nwait 0.5\nexpect 75 15 133\nclick 10 5\nwait 0.5\nexpect 3 10 27\n";

TEST(CodeGenerator, ABinarySourceIsRefusedWithItsBox) {
    Suite suite;
    const std::string binary = "\xFC\x01\x02rest\r\n";
    TempDir::Write("old.bas", binary);
    const PlayResult r = suite.Run(OpenItem("Font") + TypeTarget("old.bas") +
                                   "expect 60 50 27\nexpect 62 52 21\nshot sorry.png\nkey x\nwait 0.5\n" +
                                   BoxAgainThenLeave);
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(TempDir::Read("old.bas"), binary);
}

TEST(CodeGenerator, ATargetThatCannotBeWrittenShowsTheErrorBoxAndStaysAsItWas) {
    {
        Suite suite;
        fs::create_directory("folder.bas");
        const PlayResult r = suite.Run(OpenItem("Sprite") + TypeTarget("folder.bas") +
                                       "expect 61 68 27\nexpect 63 70 21\nkey x\nwait 0.5\n" + BoxAgainThenLeave);
        EXPECT_EQ(r.Status, 0) << r.Message;
        EXPECT_TRUE(fs::is_directory("folder.bas"));
        EXPECT_TRUE(fs::is_empty("folder.bas"));
    }
    Suite suite;
    TempDir::Write("locked.bas", "PRINT 1\r\n");
    fs::permissions("locked.bas", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const PlayResult r = suite.Run(OpenItem("Sprite") + TypeTarget("locked.bas") +
                                   "expect 61 68 27\nkey x\nwait 0.5\n" + BoxAgainThenLeave);
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(TempDir::Read("locked.bas"), "PRINT 1\r\n");
    EXPECT_FALSE(fs::exists(".locked.bas.saving")) << "nothing left beside it";
}

// A disk that fills up during the write: the process may not write files longer than a kilobyte,
// as a nearly full disk would allow, so the new text cannot be written.
TEST(CodeGenerator, AFullDiskLeavesTheTargetAsItWas) {
    Suite suite;
    TempDir::Write("game.bas", "PRINT 1\r\n");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const PlayResult r = suite.Run(OpenItem("Sprite") + TypeTarget("game.bas") +
                                   "expect 61 68 27\nexpect 63 70 21\nkey x\nwait 0.5\n" + BoxAgainThenLeave);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(TempDir::Read("game.bas"), "PRINT 1\r\n");
    EXPECT_FALSE(fs::exists(".game.bas.saving"));
}

TEST(CodeGenerator, EscapeAtEitherStepTouchesNoFile) {
    Suite suite;
    // Esc at "Press any key" leaves at once; Esc in the browser (and an empty name) bring the box
    // back first.
    const PlayResult r = suite.Run(OpenItem("Sprite") + "key Esc\nwait 0.5\nexpect 75 15 133\n" + OpenItem("Pal") +
                                   "key x\nwait 0.5\nkey Esc\nwait 0.5\nexpect 50 50 27\n"
                                   "key x\nwait 0.5\nclick 100 55\nkey Enter\nwait 0.5\nexpect 50 50 27\n"
                                   "key Esc\nwait 0.5\nexpect 75 15 133\n");
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_TRUE(fs::directory_iterator(".") != fs::directory_iterator());
    for (const auto& entry : fs::directory_iterator(".")) EXPECT_NE(entry.path().extension(), ".bas") << entry.path();
}

// The last `count` bytes of a file, read without taking in the rest.
std::string Tail(const std::string& name, size_t count) {
    std::ifstream in(name, std::ios::binary);
    in.seekg(-static_cast<std::streamoff>(count), std::ios::end);
    std::string tail(count, '\0');
    in.read(tail.data(), static_cast<std::streamsize>(count));
    return tail;
}

// The append goes onto the very file that was chosen, in place: every name of a hard-linked file
// shows the text, another user's file stays theirs, and a file of any size takes it (only its
// first byte is read).
TEST(CodeGenerator, TheTextGoesOntoTheSameFileInPlace) {
    struct Case {
        const char* Name;
        std::function<bool()> Arrange;  // false: the case cannot be set up here
        std::function<void()> Check;
    };
    constexpr uid_t OtherUser = 4321;
    const Case cases[] = {
        {"a hard-linked file",
         [] {
             TempDir::Write("game.bas", "CLS\r\n");
             fs::create_hard_link("game.bas", "link.bas");
             return true;
         },
         [] {
             EXPECT_EQ(TempDir::Read("link.bas"), "CLS\r\n" + Appended(CodeKind::Map));
             EXPECT_EQ(fs::hard_link_count("game.bas"), 2u);
             EXPECT_TRUE(fs::equivalent("game.bas", "link.bas"));
         }},
        {"another user's file",
         [&] {
             TempDir::Write("game.bas", "CLS\r\n");
             // Only the superuser can give a file away; elsewhere this case is left out.
             return ::geteuid() == 0 && ::chown("game.bas", OtherUser, OtherUser) == 0;
         },
         [&] {
             struct stat info {};
             ASSERT_EQ(::stat("game.bas", &info), 0);
             EXPECT_EQ(info.st_uid, OtherUser);
             EXPECT_EQ(info.st_gid, OtherUser);
             EXPECT_EQ(TempDir::Read("game.bas"), "CLS\r\n" + Appended(CodeKind::Map));
         }},
        {"a 64 MB file",
         [] {
             TempDir::Write("game.bas", "CLS\r\n");
             fs::resize_file("game.bas", 64u << 20);  // the rest reads as zeros, without taking the disk
             return true;
         },
         [] {
             const std::string text = Appended(CodeKind::Map);
             EXPECT_EQ(fs::file_size("game.bas"), (64u << 20) + text.size());
             EXPECT_EQ(Tail("game.bas", text.size()), text);
             std::string head(5, '\0');
             std::ifstream("game.bas", std::ios::binary).read(head.data(), 5);
             EXPECT_EQ(head, "CLS\r\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Suite suite;
        if (!c.Arrange()) {
            std::cout << "[ SKIPPED  ] " << c.Name << ": the tests do not run as the superuser\n";
            continue;
        }
        const PlayResult r = suite.Run(OpenItem("Map") + TypeTarget("game.bas") + "expect 75 15 133\n");
        ASSERT_EQ(r.Status, 0) << r.Message;
        c.Check();
        EXPECT_FALSE(fs::exists(".game.bas.saving"));
    }
}

// Runs moxil-play on `script` in the current directory as an ordinary user: under the superuser,
// as `nobody`, so that the directory's permissions bind; otherwise as the user running the tests.
// Its exit status, or -1 when it could not be run so.
int PlayAsAnOrdinaryUser(const std::string& script) {
    TempDir::Write("run.play", script);
    const pid_t pid = ::fork();
    if (pid == 0) {
        constexpr uid_t Nobody = 65534;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(126);
        ::execl(MOXIL_PLAY_PATH, MOXIL_PLAY_PATH, "run.play", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    return code == 126 || code == 127 ? -1 : code;
}

// A file the user may write, in a directory that takes no new files (here ro/): the text is
// appended, as nothing new is made beside it.
TEST(CodeGenerator, AWritableFileInADirectoryThatTakesNoNewFilesIsAppendedTo) {
    Suite suite;
    fs::permissions(".", fs::perms::all);  // the start directory itself takes files from anyone
    fs::create_directory("ro");
    TempDir::Write("ro/game.bas", "CLS\r\n");
    fs::permissions("ro/game.bas", fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
    fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Into ro/ (the directory row below ".."), then the name.
    const int status = PlayAsAnOrdinaryUser("key Enter\nwait 1.5\n" + OpenItem("Map") +
                                            "key x\nwait 0.5\nmove 180 64\nwait 0.3\npress\nwait 0.05\nrelease\n"
                                            "wait 0.5\nclick 100 55\ntype game.bas\nkey Enter\nwait 1\n"
                                            "expect 75 15 133\n");
    if (status < 0) GTEST_SKIP() << "moxil-play cannot be run as another user here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TempDir::Read("ro/game.bas"), "CLS\r\n" + Appended(CodeKind::Map));
    EXPECT_EQ(ListFiles("ro", "*.*"), std::vector<std::string>{"game.bas"});
}

// A write that stores only part of the text, as a disk that fills up gives it: the file is cut
// back to exactly what it was, the box says why, and the generator box comes back.
TEST(CodeGenerator, AShortWriteLeavesTheFileExactlyAsItWas) {
    for (const size_t stored : {size_t{0}, size_t{1}, size_t{300}}) {
        SCOPED_TRACE(stored);
        Suite suite;
        const std::string before = "CLS\r\nPRINT 1";  // no line end at the end
        TempDir::Write("game.bas", before);
        InjectFileFault(FileFault::ShortWrite, "game.bas", stored);
        const PlayResult r = suite.Run(OpenItem("Sprite") + TypeTarget("game.bas") + "expect 61 68 27\nshot box.png\n" +
                                       "key x\nwait 0.5\n" + BoxAgainThenLeave);
        ClearFileFault();
        EXPECT_EQ(r.Status, 0) << r.Message;
        EXPECT_EQ(TempDir::Read("game.bas"), before);
        EXPECT_EQ(fs::file_size("game.bas"), before.size());
    }
}

}  // namespace
}  // namespace moxil
