// Glyvane driven through its own loop: the screen it opens on, Space and the Unsaved flag, fonts
// loaded and saved through the file dialog (every length, the last four bytes, byte-identical
// round trips, failed saves), the file name kept between visits, the ways out and the directory
// each leaves in, the Help title, the title released on the bar and the "M" key.
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "files/file_dialog.h"
#include "font_fixture.h"
#include "platform/files.h"
#include "platform/text_screen.h"

namespace moxil::testing {
namespace {

namespace fs = std::filesystem;

class Glyvane : public GlyvaneTest {};

// 732 bytes that differ from their neighbours, the last four included.
std::string RichFont() {
    std::string bytes;
    for (size_t i = 0; i < FontBytes; ++i) bytes += static_cast<char>(i * 7 + 3);
    return bytes;
}

std::string EditFontBytes() { return std::string(Shared.EditFont.begin(), Shared.EditFont.end()); }

TEST_F(Glyvane, OpensOnAnEmptyAWithTheCursorHome) {
    PlayOk("wait 0.5\n", [] { Glyphs.GridX = 5; });
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) ASSERT_EQ(Cell(j, i), 0) << "cell " << j << ", " << i;
    EXPECT_EQ(Glyphs.GlyphCode, 65);
    EXPECT_EQ(CursorAt(0, 0), 4);
    EXPECT_EQ(Glyphs.GridX, 0);
    EXPECT_EQ(Title(), "FontFile: ");
    EXPECT_FALSE(Glyphs.Unsaved);
    EXPECT_EQ(Point(99, 112), 20) << "the grid's last line";
    EXPECT_EQ(Point(250, 120), 21) << "the sample panel";
}

TEST_F(Glyvane, SpaceInvertsTheBitUnderTheCursorEverywhereItIsShown) {
    PlayOk("wait 0.5\nkey Right\nkey Down\nkey Down\nkey Space\nwait 0.3\n");
    EXPECT_EQ(Shared.EditFont[266], 2) << "row 2 of code 65, bit 1";
    EXPECT_EQ(Cell(1, 2), 1);
    EXPECT_EQ(Point(177, 66), 1);
    EXPECT_EQ(CursorAt(1, 2), 4);
    EXPECT_TRUE(Glyphs.Unsaved);
    for (size_t i = 0; i < FontBytes; ++i)
        if (i != 266) {
            ASSERT_EQ(Shared.EditFont[i], 0) << "byte " << i;
        }
}

TEST_F(Glyvane, AFontOfAnyLengthLoadsWhatItHoldsAndShowsA) {
    const std::string rich = RichFont() + std::string(300, '\x77');
    for (size_t length : {size_t{0}, size_t{100}, size_t{731}, size_t{732}, size_t{1032}}) {
        SCOPED_TRACE(std::to_string(length) + " bytes");
        TempDir::Write("f.qbf", rich.substr(0, length));
        PlayOk("wait 0.5\nkey 6\nkey L\n" + TypeName("f.qbf"), [] {
            Shared.EditFont.fill(0xEE);
            Glyphs.Unsaved = true;
        });
        const size_t held = std::min(length, FontBytes);
        EXPECT_EQ(EditFontBytes(), rich.substr(0, held) + std::string(FontBytes - held, '\0'));
        EXPECT_EQ(Glyphs.GlyphCode, 65);
        EXPECT_EQ(Cell(0, 0), Shared.EditFont[264] & 1);
        EXPECT_EQ(Title(), "FontFile: f.qbf");
        EXPECT_EQ(Glyphs.FontFileName, "f.qbf");
        EXPECT_FALSE(Glyphs.Unsaved);
        EXPECT_EQ(FileSize("f.qbf"), static_cast<long>(length));
    }
}

TEST_F(Glyvane, SavedFontsKeepTheLastFourBytesAndComeBackByteForByte) {
    TempDir::Write("rich.qbf", RichFont());
    // Loaded, one bit set and cleared again, saved; then one bit changed and saved; then a new
    // font and the second file loaded back.
    PlayOk("wait 0.5\nkey L\n" + TypeName("rich.qbf") + "key Space\nkey Space\nkey S\n" + TypeName("same.qbf") +
           "key Space\nkey S\n" + TypeName("one.qbf") + "key N\nwait 0.5\nkey L\n" + TypeName("one.qbf"));
    EXPECT_EQ(TempDir::Read("same.qbf"), RichFont());
    std::string one = RichFont();
    one[264] = static_cast<char>(one[264] ^ 1);
    EXPECT_EQ(TempDir::Read("one.qbf"), one);
    EXPECT_EQ(EditFontBytes(), one) << "every glyph and the last four bytes are back";
    EXPECT_EQ(Title(), "FontFile: one.qbf");
}

TEST_F(Glyvane, TheLastPixelOfZIsBit7OfByte727InTheSavedFile) {
    // 34 steps back from "A": 33 to the space, one more round to "z".
    PlayOk("wait 0.5\ntype " + std::string(34, '4') + "\nkey Left\nkey Up\nkey Space\nkey S\n" + TypeName("z.qbf"));
    std::string expected(FontBytes, '\0');
    expected[727] = static_cast<char>(128);
    EXPECT_EQ(TempDir::Read("z.qbf"), expected);
}

TEST_F(Glyvane, AFailedSaveShowsTheBoxKeepsTheOldFileAndTheEditorGoesOn) {
    struct Case {
        const char* Typed;
        const char* Blocker;  // a directory made before the save
    };
    // A directory where the new file is written beside the old one fails the writing as a full
    // disk or a read-only directory would; a directory of the typed name cannot be a font.
    constexpr Case cases[] = {{"keep.qbf", ".keep.qbf.saving"}, {"dir.qbf", "dir.qbf"}};
    for (auto [typed, blocker] : cases) {
        SCOPED_TRACE(typed);
        TempDir::Write("keep.qbf", std::string(800, 'k'));
        fs::create_directory(blocker);
        PlayOk("wait 0.5\nkey Space\nkey S\n" + TypeName(typed) + "key x\nwait 0.5\nkey Right\nkey Space\nwait 0.3\n");
        EXPECT_EQ(TempDir::Read("keep.qbf"), std::string(800, 'k'));
        EXPECT_TRUE(fs::is_directory(blocker));
        EXPECT_EQ(Shared.EditFont[264], 3) << "both Spaces acted, before and after the box";
        EXPECT_EQ(Title(), "FontFile: ") << "no file is named that was not written";
        EXPECT_EQ(Glyphs.FontFileName, "");
        EXPECT_TRUE(Glyphs.Unsaved);
        fs::remove_all(blocker);
    }
}

TEST_F(Glyvane, TheFontAndItsFileStayForTheNextVisitUntilNewFont) {
    std::string second, third;
    PlayOk("wait 0.5\nkey Space\nkey S\n" + TypeName("k.qbf") + "key Esc\nwait 1\nkey Esc\nwait 1\nkey N\nwait 1\n",
           {}, [&] {
               for (std::string* title : {&second, &third}) {
                   InitShared();
                   DrawMainScreen();
                   Shared.FontData = ReadableFont();
                   FontEditor();
                   *title = Title();
               }
           });
    EXPECT_EQ(second, "FontFile: k.qbf");
    EXPECT_EQ(Title(), "FontFile: ") << "New Font names no file";
    EXPECT_EQ(Glyphs.FontFileName, "");
    EXPECT_EQ(Shared.EditFont, FontBitmap{});
    EXPECT_FALSE(Glyphs.Unsaved);
}

TEST_F(Glyvane, UnsavedIsSetByAnEditAndClearedByALoadASaveOrANewFont) {
    struct Case {
        std::string Script;
        bool Unsaved;
    };
    const Case cases[] = {
        {"key Space\n", true},
        {"key Space\nkey Space\n", true},
        {"key Space\nkey S\n" + TypeName("u.qbf"), false},
        {"key Space\nkey S\nwait 0.5\nkey Esc\nwait 0.5\n", true},
        {"key Space\nkey L\n" + TypeName("f.qbf"), false},
        {"key Space\nkey N\nwait 1\n", false},
        {"key 4\nkey Right\n", false},
    };
    TempDir::Write("f.qbf", RichFont());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        PlayOk("wait 0.5\n" + c.Script + "wait 0.3\n");
        EXPECT_EQ(Glyphs.Unsaved, c.Unsaved);
    }
}

TEST_F(Glyvane, EachWayOutReturnsAndOnlyExitFontGoesBackToTheStartDirectory) {
    struct Case {
        const char* Label;
        std::string Script;
        bool Returns, InStartDir;
    };
    const Case cases[] = {
        {"Esc", "key Esc\n", true, false},
        {"released off the bar", "move 10 5\nwait 0.3\npress\nwait 0.3\nmove 100 100\nwait 0.3\nrelease\n", true, false},
        {"Exit Font", "click 10 5\nwait 0.3\nmove 20 60\nwait 0.3\npress\nwait 0.3\nrelease\n", true, true},
        // Released on the bar or below the title, the press opens the menu instead.
        {"released on the bar", "move 10 5\nwait 0.3\npress\nwait 0.3\nmove 100 5\nwait 0.3\nrelease\n", false, false},
        {"released below the title", "move 10 5\nwait 0.3\npress\nwait 0.3\nmove 10 50\nwait 0.3\nrelease\n", false,
         false},
    };
    fs::create_directory("sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        fs::current_path(Dir.path());
        bool returned = false;
        std::string dir;
        PlayOk("wait 0.5\n" + c.Script + "wait 1\n", [] { ChangeDirectory("sub"); },
               [&] {
                   returned = true;
                   dir = CurrentDirectory();
               });
        EXPECT_EQ(returned, c.Returns);
        if (!c.Returns) {
            EXPECT_EQ(Shared.MenuX, 3) << "the Font menu is open";
            EXPECT_EQ(Point(70, 30), FaceColour);
            continue;
        }
        EXPECT_EQ(dir == Shared.StartDir, c.InStartDir) << dir;
    }
}

TEST_F(Glyvane, AClickInTheFontMenuOffItsRowsKeepsItOpen) {
    const std::string open = "wait 0.5\nclick 10 5\nwait 0.3\n";
    // The top edge above "New Font" and the separator above "Exit Font".
    for (const char* click : {"click 20 12\n", "click 20 55\n"}) {
        SCOPED_TRACE(click);
        PlayOk(open + "move 20 12\nwait 0.3\n" + click + "wait 0.5\n");
        EXPECT_EQ(Shared.MenuX, 3);
        EXPECT_EQ(Point(70, 30), FaceColour) << "the menu is still up";
        PlayOk(open + "move 20 12\nwait 0.3\n" + click + "wait 0.3\nmove 150 150\nwait 0.5\nkey Space\nwait 0.3\n");
        EXPECT_EQ(Point(70, 30), 0) << "and closes once the pointer leaves it";
        EXPECT_EQ(Shared.EditFont[264], 1) << "the editor goes on";
    }
}

TEST_F(Glyvane, TheHelpTitleShowsTheHelpPageUntilAKey) {
    PlayOk("wait 0.5\nclick 290 5\nwait 0.5\n");
    struct PageLine {
        int Y;
        const char* Text;
        int X, Row2, Row7;  // where it starts and the colours of its rows 2 and 7
    };
    // The two fade lines lose their first "+" or "-" to the ramp it picks: 226 at the top down
    // to 219, and the other way up.
    constexpr PageLine page[] = {
        {40, "Welcome to Glyvane Help", 87, 192, 192},
        {55, "Here are the Key:", 103, 4, 4},
        {65, ">..........Move Cursor Right", 60, 1, 1},
        {75, "<..........Move Cursor Left", 60, 1, 1},
        {85, "^..........Move Cursor Up", 60, 1, 1},
        {95, "&..........Move Cursor Down", 60, 1, 1},
        {105, "6 or B.....Move Letter Right", 60, 1, 1},
        {115, "4 or V.....Move Letter Left", 60, 1, 1},
        {125, "SPACE......Toggel Bit", 60, 1, 1},
        {135, "+..........Fade Up*", 60, 224, 219},
        {145, "-..........Fade Down*", 60, 221, 226},
        {165, "* when previewing", 60, 1, 1},
    };
    for (const PageLine& line : page) {
        SCOPED_TRACE(line.Text);
        const ReadText read = ReadLine(line.Y, FaceColour, 53, 257);
        EXPECT_EQ(read.Text, line.Text);
        EXPECT_EQ(read.X, line.X);
        EXPECT_EQ(read.Colours[2], line.Row2);
        EXPECT_EQ(read.Colours[7], line.Row7);
    }
    PlayOk("wait 0.5\nclick 290 5\nwait 0.5\nkey x\nwait 0.5\n");
    for (int i = 1; i < 8; ++i)
        for (int j = 4; j < 8; ++j) ASSERT_EQ(Cell(j, i), 0) << "the grid is back under the page";
    EXPECT_EQ(Point(103, 116), DarkEdge);
}

TEST_F(Glyvane, MResetsTheMouseAndCentresIt) {
    PlayOk("wait 0.5\nmove 30 30\nwait 0.3\nkey M\nwait 0.3\n");
    EXPECT_EQ(Shared.MouseX, 160);
    EXPECT_EQ(Shared.MouseY, 100);
}

TEST_F(Glyvane, TheMainScreenIsRebuiltAsItWasAfterEachWayOut) {
    const std::string enter = "click 10 5\nwait 0.3\nmove 8 28\nwait 0.3\nclick 8 28\nwait 2\nkey Space\n";
    const std::string ways[] = {
        "key Esc\n",
        "move 10 5\nwait 0.3\npress\nwait 0.3\nmove 100 100\nwait 0.3\nrelease\n",
        "click 10 5\nwait 0.3\nmove 20 60\nwait 0.3\npress\nwait 0.3\nrelease\n",
    };
    std::string script = "key Enter\nwait 1.5\nshot main.png\n";
    for (size_t k = 0; k < 3; ++k) script += enter + ways[k] + "wait 2\nmove 150 150\nwait 0.3\nshot back" + std::to_string(k) + ".png\n";
    const PlayResult r = PlayScript(script, RunProgram);
    ASSERT_EQ(r.Status, 0) << r.Message;
    const std::string main = TempDir::Read("main.png");
    ASSERT_FALSE(main.empty());
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(TempDir::Read("back" + std::to_string(k) + ".png") == main) << "way out " << k;
}

}  // namespace
}  // namespace moxil::testing
