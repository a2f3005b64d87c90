// The directory browser: its listings, shortened names, paging, the name field, picking files and
// directories, and that it leaves the directory it lists as it found it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "browser/dir_browser.h"
#include "draw/file_commands_fixture.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;
using testing::ReadLine;

// The browser run over a plain screen with the readable font; `mask` is what it was given.
struct BrowseRun {
    // Outcome of the scripted play: the tests expect Status 0 and print Message when it is
    // anything else.
    PlayResult Result;
    // Filled in after DirBrowser returns, so it stays empty when the script runs out with the
    // browser still open.
    std::string Mask;
    // Tells a browser that returned from one still open when the script ended; the other fields
    // cannot show this.
    bool Ended = false;
};

// Plays the script against one DirBrowser call. The screen, Browser, Shared and the current
// directory outlive the call, so tests inspect them afterwards, and a second Browse starts in
// whatever directory the first one left. The added half second lets the last scripted input take
// effect before the play stops.
BrowseRun Browse(const std::string& script, std::string mask = "*.til") {
    BrowseRun run;
    run.Result = PlayScript(script + "wait 0.5\n", [&] {
        ResetShared();
        InstallErrorTrap();
        Shared.FontData = testing::ReadableFont();
        Shared.ErrorCode = "NoFile";
        ClearScreen(16);
        MouseDriver(0);
        MouseDriver(1);
        DirBrowser(mask);
        run.Mask = mask;
        run.Ended = true;
        // The callback has no return of its own: once the browser has ended, this keeps polling
        // the mouse until PlayScript breaks off the run at the end of the script. Ended must
        // therefore be set before the loop.
        for (;;) MouseDriver(3);
    });
    return run;
}

// Rows count from 1 and are 10 pixels apart: row 1 starts at y 72 and row 7, the last, at y 132.
// Hence a click at y 74 lands on row 1 and one at y 134 on row 7.
std::string FileRow(int i) { return ReadLine(10 * i + 62, 24, 61, 142).Text; }
// This list starts 20 pixels higher than the files, with row 1 at y 52, and has nine rows. A click
// at y 54 lands on row 1, one at y 64 on row 2.
std::string DirRow(int i) { return ReadLine(10 * i + 42, 24, 161, 252).Text; }

void Touch(const std::string& name) { testing::TempDir::Write(name, "x"); }

TEST(DirBrowser, ListsMatchingFilesAndEveryDirectoryInNameOrder) {
    testing::TempDir dir;
    // A folder name long enough that the path line has to be shortened, wherever temp lies.
    const std::string deep = "a-folder-whose-name-is-longer-than-the-path-line-can-hold";
    fs::create_directory(deep);
    fs::current_path(deep);
    // Two of these must stay out of the list: c.pal fails the mask and .hidden.til starts with a
    // dot. A.TIL matches in spite of its capitals, which leaves three rows and a blank fourth.
    for (const char* name : {"b.til", "A.TIL", "c.pal", ".hidden.til", "abcdefghijklmn.til"}) Touch(name);
    for (const char* name : {"zeta", "Alpha", "a-directory-named-long"}) fs::create_directory(name);
    const BrowseRun run = Browse("");
    EXPECT_FALSE(run.Ended);
    EXPECT_EQ(FileRow(1), "A.TIL");
    // The arrays count from 1 like the rows, so with the list at its top, index 2 is row 2.
    // FileNames holds the shortened form and FileFull the real name at the same index.
    EXPECT_EQ(Browser.FileNames[2], "abcdef~1.til") << "a long name: six characters, ~1. and its extension";
    EXPECT_EQ(Browser.FileFull[2], "abcdefghijklmn.til");
    EXPECT_EQ(FileRow(3), "b.til");
    EXPECT_EQ(FileRow(4), "");
    EXPECT_EQ(DirRow(1), "..");
    EXPECT_EQ(Browser.DirNames[2], "a-directory-n~1") << "shortened to fit the row";
    EXPECT_EQ(DirRow(3), "Alpha");
    EXPECT_EQ(DirRow(4), "zeta");
    // Browse was given an empty mask, and the browser fell back to *.til.
    EXPECT_EQ(ReadLine(52, 24, 61, 149).Text, "*.til");
    EXPECT_EQ(ReadLine(149, 24, 53, 267).Text.substr(0, 3), "...") << "a long path keeps its end";
}

TEST(DirBrowser, ShortenedNames) {
    // A stem of up to eight characters stays whole: twelve are cut to six plus ~1, while exactly
    // eight are kept.
    EXPECT_EQ(ShownFileName("abcdefghijkl.pal"), "abcdef~1.pal");
    EXPECT_EQ(ShownFileName("abcdefgh.pal"), "abcdefgh.pal");
    // The limit for directories is 15 characters: 15 stay as they are, and 16 become the first 13
    // plus ~1, which is 15 again.
    EXPECT_EQ(ShownDirName("abcdefghijklmno"), "abcdefghijklmno");
    EXPECT_EQ(ShownDirName("abcdefghijklmnop"), "abcdefghijklm~1");
}

TEST(DirBrowser, TwentyFilesPageAsTheButtonsSay) {
    testing::TempDir dir;
    // The zero padding makes name order equal number order; unpadded, f2 would sort after f10.
    for (int i = 1; i <= 20; ++i) Touch((i < 10 ? "f0" : "f") + std::to_string(i) + ".til");
    struct Case {
        const char* Script;
        const char* First;  // the first visible row afterwards
        const char* Last;   // the seventh
    };
    const Case cases[] = {
        {"", "f01.til", "f07.til"},
        {"click 146 129\n", "f08.til", "f14.til"},
        {"click 146 129\nclick 146 129\n", "f14.til", "f20.til"},
        {"click 146 129\nclick 146 129\nclick 146 136\nclick 146 136\n", "f14.til", "f20.til"},
        {"click 146 129\nclick 146 74\n", "f07.til", "f13.til"},
        {"click 146 129\nclick 146 81\nclick 146 81\n", "f01.til", "f07.til"},
        {"click 146 136\nclick 146 136\n", "f03.til", "f09.til"},
    };
    // Each case starts a new browser with top 0, and row i shows file top + i. With 20 files and 7
    // rows the last top is 13: two page-downs go 0, 7, then 13 instead of 14, so f14 to f20 show.
    // Paging up stops at 0 in the same way.
    for (const Case& c : cases) {
        Browse(std::string("wait 0.5\n") + c.Script);
        EXPECT_EQ(FileRow(1), c.First) << c.Script;
        EXPECT_EQ(FileRow(7), c.Last) << c.Script;
    }
}

TEST(DirBrowser, TheDirectoryListPagesByEightAndEndsOnBlankRows) {
    testing::TempDir dir;
    for (int i = 1; i <= 11; ++i) fs::create_directory((i < 10 ? "d0" : "d") + std::to_string(i));
    struct Case {
        const char* Script;
        std::vector<std::string> Rows;  // rows 1 to 9 afterwards
    };
    // ".." and 11 names are 12 rows; the count is 13, so the last top is 13 - 8 = 5.
    const Case cases[] = {
        {"click 256 129\n", {"d05", "d06", "d07", "d08", "d09", "d10", "d11", "", ""}},
        {"click 256 129\nclick 256 129\nclick 256 136\n", {"d05", "d06", "d07", "d08", "d09", "d10", "d11", "", ""}},
        {"click 256 129\nclick 256 54\n", {"d04", "d05", "d06", "d07", "d08", "d09", "d10", "d11", ""}},
        {"click 256 136\nclick 256 136\nclick 256 54\n", {"d01", "d02", "d03", "d04", "d05", "d06", "d07", "d08", "d09"}},
        {"click 256 129\nclick 256 61\n", {"..", "d01", "d02", "d03", "d04", "d05", "d06", "d07", "d08"}},
    };
    for (const Case& c : cases) {
        Browse(std::string("wait 0.5\n") + c.Script);
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(DirRow(i), c.Rows[static_cast<size_t>(i - 1)]) << c.Script << "row " << i;
    }
    // A blank row past the names changes nothing.
    const std::string here = fs::current_path().string();
    // After the page-down the top is 5, and y 124 is row 8, which would be name 13 of 12.
    const BrowseRun run = Browse("wait 0.5\nclick 256 129\nclick 200 124\n");
    EXPECT_FALSE(run.Ended);
    EXPECT_EQ(fs::current_path().string(), here);
    EXPECT_EQ(DirRow(1), "d05");
}

TEST(DirBrowser, FortyThousandFilesPageToTheEndAndTheLastIsPicked) {
    testing::TempDir dir;
    char name[16];
    for (int i = 1; i <= 40000; ++i) {
        std::snprintf(name, sizeof name, "f%05d.til", i);
        // The temporary stream creates an empty file and closes it at once, so 40,000 files do not
        // pile up open handles.
        std::ofstream{name};
    }
    // 40,000 / 7 pages: 5,714 page-downs reach the top 39,993, and one more stays there.
    std::string script = "wait 0.5\n";
    for (int i = 0; i < 5715; ++i) script += "click 146 129\n";
    // The line-down also stays at the last top, so row 7, at y 134, is file 39,993 + 7 = 40,000.
    script += "click 146 136\nclick 80 134\n";
    const BrowseRun run = Browse(script);
    EXPECT_EQ(run.Result.Status, 0) << run.Result.Message;
    EXPECT_TRUE(run.Ended);
    EXPECT_EQ(Shared.EntryText, "f40000.til");
}

TEST(DirBrowser, AClickedFileIsChosenByItsRealName) {
    testing::TempDir dir;
    for (const char* name : {"bgtile.til", "Long-Mixed-Case-Name.til"}) Touch(name);
    // Row 1 is bgtile.til, row 2 "Long-M~1.til" (names are ordered without regard to case).
    const BrowseRun run = Browse("wait 0.5\nclick 80 84\n");
    EXPECT_TRUE(run.Ended);
    // The row shows the shortened name, but the result has to be the name on disk, or the caller
    // could not open the file.
    EXPECT_EQ(Shared.EntryText, "Long-Mixed-Case-Name.til");
}

TEST(DirBrowser, NeitherBgtileNorTheEmptyListMarkIsChosen) {
    {
        testing::TempDir dir;
        Touch("bgtile.til");
        const BrowseRun run = Browse("wait 0.5\nclick 80 74\nwait 0.3\n");
        EXPECT_FALSE(run.Ended);
    }
    {
        testing::TempDir dir;
        // The mark, a row past the list, then the mark again: nothing ends the browser.
        const BrowseRun run = Browse("wait 0.5\nclick 80 74\nwait 0.3\nclick 80 84\nwait 0.3\n");
        EXPECT_FALSE(run.Ended);
        EXPECT_EQ(Browser.FileNames[1], ".") << "an empty list shows its mark";
        // EntryText takes the mark even though nothing was chosen, so it does not prove a choice
        // by itself; Ended does.
        EXPECT_EQ(Shared.EntryText, ".");
    }
}

TEST(DirBrowser, LeavingAHighlightedRowChoosesNothing) {
    testing::TempDir dir;
    Touch("a.til");
    fs::create_directory("sub");
    // Highlighted by a press let go at once, then the pointer moves off it.
    const BrowseRun run = Browse("wait 0.5\nmove 80 74\npress\nrelease\nwait 0.3\nexpect 62 72 227\nmove 200 110\nwait 0.3\n");
    EXPECT_EQ(run.Result.Status, 0) << run.Result.Message;
    EXPECT_FALSE(run.Ended);
    EXPECT_EQ(FileRow(1), "a.til");
    EXPECT_NE(Point(62, 72), 227) << "the highlight is gone";
    EXPECT_EQ(Shared.EntryText, "");
}

TEST(DirBrowser, PickingDirectoriesMovesDownAndUp) {
    testing::TempDir dir;
    const fs::path top = fs::current_path();
    fs::create_directories("A-Directory-With-A-Long-Name/inner");
    Touch("A-Directory-With-A-Long-Name/x.til");
    // Into the long-named directory (row 2), where x.til is listed; then back up by "..".
    Browse("wait 0.5\nclick 180 64\nwait 0.3\n");
    EXPECT_EQ(fs::current_path(), top / "A-Directory-With-A-Long-Name");
    EXPECT_EQ(FileRow(1), "x.til");
    EXPECT_EQ(DirRow(2), "inner");
    Browse("wait 0.5\nclick 180 54\nwait 0.3\n");
    EXPECT_EQ(fs::current_path(), top);
}

TEST(DirBrowser, DotDotAtTheRootChangesNothing) {
    testing::TempDir dir;
    fs::current_path("/");
    Browse("wait 0.5\nclick 180 54\nwait 0.3\n");
    EXPECT_EQ(fs::current_path(), fs::path("/"));
    EXPECT_EQ(DirRow(1), "..");
}

TEST(DirBrowser, TheNameField) {
    struct Case {
        const char* Typed;
        bool Ends;
        const char* Result;  // EntryText
        const char* Mask;    // the mask afterwards
    };
    constexpr Case cases[] = {
        {"new.til", true, "new.til", "*.til"},
        {"Esc", true, "Esc", "*.til"},        // typed as a word: the same as the Esc key
        {"ESC", false, "ESC", "*.til"},       // in capitals it is taken as nothing
        {"", false, "", "*.til"},
        {"*.map", false, "*.map", "*.map"},  // a new mask: the lists are rebuilt
        {"a/b", true, "ab", "*.til"},        // no path separators get in
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        Touch("one.map");
        Touch("two.til");
        // For the empty case the type command is left out altogether, so Enter meets an untouched
        // field.
        const std::string typing = *c.Typed ? std::string("type ") + c.Typed + "\n" : "";
        const BrowseRun run = Browse("wait 0.5\nclick 100 55\n" + typing + "key Enter\n");
        EXPECT_EQ(run.Result.Status, 0) << c.Typed << ": " << run.Result.Message;
        EXPECT_EQ(run.Ended, c.Ends) << c.Typed;
        EXPECT_EQ(Shared.EntryText, c.Result) << c.Typed;
        if (run.Ended) {
            EXPECT_EQ(run.Mask, c.Mask) << c.Typed;
        }
        // With the browser still open run.Mask was not filled in, so the mask is read from
        // Shared.TileMask and from which of the two files is listed.
        if (!run.Ended) {
            EXPECT_EQ(FileRow(1), std::string(c.Mask) == "*.map" ? "one.map" : "two.til") << c.Typed;
            EXPECT_EQ(Shared.TileMask, c.Mask) << c.Typed;
        }
    }
}

TEST(DirBrowser, EscEndsIt) {
    testing::TempDir dir;
    const BrowseRun run = Browse("wait 0.5\nkey Esc\n");
    EXPECT_TRUE(run.Ended);
    EXPECT_EQ(Shared.EntryText, "Esc");
    // 16 is the colour Browse cleared the screen to, and this point lies inside the file list
    // while the window is open.
    EXPECT_EQ(Point(100, 100), 16) << "the screen under the window is back";
    EXPECT_TRUE(MousePointerVisible());
}

TEST(DirBrowser, AUsersTempTmpIsLeftAloneAndNothingIsWritten) {
    testing::TempDir dir;
    testing::TempDir::Write("temp.tmp", "my own notes\r\n");
    Touch("a.til");
    fs::create_directory("sub");
    std::set<std::string> before;
    for (const auto& e : fs::directory_iterator(".")) before.insert(e.path().filename().string());
    // With *.* the files are a.til and temp.tmp. The script enters sub, comes back by "..", and
    // clicks row 2. That is temp.tmp only if the new mask survives both directory changes; under
    // *.til the row would be blank.
    const BrowseRun run = Browse("wait 0.5\nclick 100 55\ntype *.*\nkey Enter\nwait 0.3\nclick 180 64\nwait 0.3\n"
           "click 180 54\nwait 0.3\nclick 80 84\n");
    EXPECT_EQ(run.Result.Status, 0) << run.Result.Message;
    EXPECT_TRUE(run.Ended);
    EXPECT_EQ(Shared.EntryText, "temp.tmp") << "listed and chosen like any file";
    EXPECT_EQ(testing::TempDir::Read("temp.tmp"), "my own notes\r\n");
    std::set<std::string> after;
    for (const auto& e : fs::directory_iterator(".")) after.insert(e.path().filename().string());
    // Comparing whole sets of names catches a file left behind as well as one removed.
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace moxil
