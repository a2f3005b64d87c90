// The error box and its messages, the error handler, and the text field in each mode.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/text_screen.h"
#include "shell/dialogs.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

using testing::Headless;
using testing::ReadLine;

// A patterned screen under the box, so its restore shows.
void Pattern() {
    // The colour goes up by one along a row and by two down a column, wrapping at 128, so a block
    // put back one pixel off sideways or down would differ from its surroundings.
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) PSet(x, y, (x + 2 * y) & 0x7F);
}

// Each code is checked through the pixels it leaves. Row2 and Row7 tell which ramp a message was
// drawn with: a falling ramp from 251 gives 248 and 243, a rising one 245 and 250, and plain text
// 251 in both. NoFile therefore rises, Unsupported falls and NoDir has no prefix.
TEST(ErrorBox, MessagesPerCode) {
    struct Case {
        const char* Code;
        const char* Drawn;  // "" for a box without text
        int X;              // centred on the whole message, prefix included
        int Row2, Row7;     // colours of the marker rows
    };
    // The starts fit 150 - 2.75 * length, with halves rounded to the even number. "File Not Found"
    // has 14 characters and a prefix: 150 - 41.25 = 108.75, so 109. "Invalid Directory" has 17 and
    // no prefix: 103.25, so 103.
    constexpr Case cases[] = {
        {"NoFile", "File Not Found", 109, 245, 250},
        {"Unsupported", "Palette Not Supported", 90, 248, 243},
        {"TooBig", "big.til Size out of Range", 78, 245, 250},
        {"NoTile", "No Tiles Found", 109, 248, 243},
        {"BadFile", "!Bad File Type", 109, 248, 243},
        {"NoDir", "Invalid Directory", 103, 251, 251},
        {"Elsewhere", "", -1, 0, 0},
    };
    for (const Case& c : cases) {
        // The script ends while the box waits for its key: the screen shows it.
        Headless("wait 0.5\nclick 150 75\nwait 0.5\n", [&] {
            Shared.ErrorCode = c.Code;
            Shared.EntryText = "big.til";
            ClearScreen(0);
            MouseDriver(0);
            MouseDriver(1);
            ErrorBox();
            // Reached only if ErrorBox returned, and this script gives it a click but no key.
            ADD_FAILURE() << c.Code << ": a mouse click closed the box";
        });
        // The limits 64 and 244 lie just inside the frame columns checked below at 63 and 245, so
        // the frame is not read as part of the text.
        const auto read = ReadLine(73, 24, 64, 244);
        EXPECT_EQ(read.Text, c.Drawn) << c.Code;
        EXPECT_EQ(read.X, c.X) << c.Code;
        EXPECT_EQ(read.Colours[2], c.Row2) << c.Code;
        EXPECT_EQ(read.Colours[7], c.Row7) << c.Code;
        // Two nested frames: the outer one is light at the top left and dark at the bottom right,
        // the inner one two pixels further in has the colours swapped.
        EXPECT_EQ(Point(61, 68), 27) << c.Code;
        EXPECT_EQ(Point(247, 85), 21) << c.Code;
        EXPECT_EQ(Point(63, 70), 21) << c.Code;
        EXPECT_EQ(Point(245, 83), 27) << c.Code;
        EXPECT_FALSE(MousePointerVisible()) << c.Code;
        // The flag is set only once a key has closed the box, and here it was still waiting.
        EXPECT_EQ(Shared.StatusFlag, 0) << c.Code;
    }
}

TEST(ErrorBox, AKeyClosesItRestoresTheScreenAndSetsStatusFlag) {
    std::vector<uint8_t> before;
    const PlayResult r = Headless("wait 0.5\nkey x\n", [&] {
        Pattern();
        before.assign(ScreenPixels(), ScreenPixels() + ScreenBytes);
        MouseDriver(0);
        MouseDriver(1);
        Shared.ErrorCode = "NoFile";
        ErrorBox();
        EXPECT_EQ(Shared.StatusFlag, 1);
        EXPECT_EQ(Shared.ErrorCode, "NoFile") << "the code stays in force";
        EXPECT_TRUE(MousePointerVisible());
        // The pixels match although the pointer is showing again, so the pointer is not part of
        // what ScreenPixels returns.
        EXPECT_TRUE(std::equal(before.begin(), before.end(), ScreenPixels()));
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
}

// An empty code differs from an unknown one: "Elsewhere" above still gets a box without text,
// while here ErrorBox returns without a key, without drawing and without touching StatusFlag.
TEST(ErrorBox, AnEmptyCodeShowsNothing) {
    Headless("wait 1\n", [] {
        Pattern();
        const std::vector<uint8_t> before(ScreenPixels(), ScreenPixels() + ScreenBytes);
        Shared.ErrorCode = "";
        ErrorBox();
        EXPECT_EQ(Shared.StatusFlag, 0);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), ScreenPixels()));
    });
}

// LostFile is the one code here that does not come back to its caller: the run ends with a
// non-zero status, and the message is given in text mode.
TEST(ErrorBox, LostFileEndsTheProgramNamingTheStartDirectory) {
    const PlayResult r = Headless("wait 5\n", [] {
        Shared.ErrorCode = "LostFile";
        Shared.StartDir = "/games/moxil";
        ErrorBox();
        ADD_FAILURE() << "the program went on";
    });
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.Message.find("A file was not found. Please make sure all files are under the /games/moxil directory..."),
              std::string::npos)
        << r.Message;
    EXPECT_TRUE(InTextMode());
}

TEST(ErrorTrap, AFailingServiceShowsTheBoxAndTheCallerGoesOn) {
    testing::TempDir dir;
    // Starts as true, so the false checked at the end must have come from Open.
    bool opened = true;
    const PlayResult r = Headless("wait 0.5\nkey Enter\nwait 0.1\n", [&] {
        InstallErrorTrap();
        // The code has to be set before the call that may fail, because the box raised by the
        // handler picks its message from the code in force.
        Shared.ErrorCode = "NoFile";
        BasicFile file;
        opened = file.Open("missing.til", FileMode::Input);
        EXPECT_EQ(Shared.StatusFlag, 1);
        // Polling without end keeps the program running through the script's last wait; returning
        // sooner would count as the program ending early.
        for (;;) MouseDriver(3);
    });
    // The handler outlives the run, so it is removed here; otherwise an error in a later test
    // would open a box that waits for a key.
    InstallErrorHandler(nullptr);
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_FALSE(opened);
    EXPECT_EQ(LastError(), static_cast<int>(RunError::FileNotFound));
}

// What one GetText call returned and what it left behind, copied out so that the checks can run
// after the headless program has ended.
struct Entry {
    std::string Result, EntryText, Drawn, ModeAfter;
    int16_t MaxLen = 0;
    int Status = -1;
};

Entry Type(const std::string& mode, int16_t maxlen, const std::string& script) {
    Entry e;
    const PlayResult r = Headless(script, [&] {
        // Colour 24 is also the ground GetText gives its field, so ReadLine with that ground sees
        // only the letters.
        ClearScreen(24);
        Shared.EntryMode = mode;
        e.MaxLen = maxlen;
        e.Result = GetText(10, 50, e.MaxLen);
        e.EntryText = Shared.EntryText;
        e.ModeAfter = Shared.EntryMode;
        e.Drawn = ReadLine(50, 24).Text;
    });
    e.Status = r.Status;
    EXPECT_EQ(r.Status, 0) << script << ": " << r.Message;
    return e;
}

TEST(GetText, CharacterSetsPerMode) {
    struct Case {
        const char* Mode;
        int16_t MaxLen;
        const char* Script;
        const char* Result;
        const char* Drawn;
    };
    // A refused character is skipped and the entry goes on: in Sourcer mode "a b.c-d" gives
    // "abcd", while DirList keeps the star and the dot. The tilde stays a tilde in the result and
    // only looks like a double quote on the screen.
    constexpr Case cases[] = {
        {"", -44, "type Hello, World~\nkey Enter\n", "Hello, World~", "Hello, World\""},
        {"", -10, "type a{b|c}d\nkey Enter\n", "abcd", "abcd"},
        {"", -5, "key Up\ntype a\nkey F1\nkey Tab\nkey Enter\n", "a", "a"},
        {"", -5, "key Enter\n", "", ""},
        {"Sourcer", 8, "type a b.c-d\nkey Enter\n", "abcd", "abcd"},
        {"Sourcer", 3, "type abcdef\nkey Enter\n", "abc", "abc"},
        {"DirList", 12, "type *.t-il x~\nkey Enter\n", "*.tilx", "*.tilx"},
        {"FontPre", 10, "type abc\nkey Enter\n", "", ""},
        {"", 10, "type abc\nkey Enter\n", "", ""},  // a positive length without a set takes nothing
    };
    for (const Case& c : cases) {
        const Entry e = Type(c.Mode, c.MaxLen, c.Script);
        EXPECT_EQ(e.Result, c.Result) << c.Script;
        EXPECT_EQ(e.EntryText, c.Result) << c.Script;
        EXPECT_EQ(e.Drawn, c.Drawn) << c.Script;
        // GetText writes the length back without its sign: -44 goes in, 44 comes out.
        EXPECT_EQ(e.MaxLen, c.MaxLen < 0 ? -c.MaxLen : c.MaxLen) << c.Script;
        // The mode holds for one entry only, so the next GetText starts without a character set
        // unless its caller sets one.
        EXPECT_EQ(e.ModeAfter, "") << c.Script;
    }
}

// The result alone cannot tell the key from the typed word.
TEST(GetText, EscAndTheWordEsc) {
    const Entry typed = Type("", -44, "type Esc\nkey Enter\n");
    const Entry pressed = Type("", -44, "type ab\nkey Esc\n");
    EXPECT_EQ(typed.Result, "Esc");
    EXPECT_EQ(pressed.Result, "Esc");
    EXPECT_EQ(pressed.EntryText, "ab") << "what was typed stays in EntryText";
    EXPECT_EQ(Type("Sourcer", 5, "type x\nkey Esc\n").ModeAfter, "");
}

TEST(GetText, LengthLimitAndBackspace) {
    const std::string a45(45, 'a'), a44(44, 'a');
    EXPECT_EQ(Type("", -44, "type " + a45 + "\nkey Enter\n").Result, a44) << "the 45th character is refused";
    // Backspace takes the 44 characters to 43, so "b" fills the last place and "c" is refused
    // again.
    const Entry freed = Type("", -44, "type " + a45 + "\nkey Backspace\ntype bc\nkey Enter\n");
    EXPECT_EQ(freed.Result, std::string(43, 'a') + "b") << "Backspace frees one place";
    EXPECT_EQ(freed.Drawn, freed.Result);

    const Entry back = Type("Sourcer", 8, "type abc\nkey Backspace\nkey Backspace\ntype d\nkey Enter\n");
    EXPECT_EQ(back.Result, "ad");
    EXPECT_EQ(back.Drawn, "ad") << "the removed characters are wiped";
}

// The redrawn empty field covers x 100 to 106 and y 50 to 58 in colour 24; the pixels just past it
// keep the 5 of the cleared screen.
TEST(GetText, BackspaceOnAnEmptyFieldRedrawsIt) {
    Headless("key Backspace\nkey Enter\n", [] {
        ClearScreen(5);
        int16_t maxlen = -10;
        EXPECT_EQ(GetText(100, 50, maxlen), "");
        EXPECT_EQ(Point(100, 50), 24);
        EXPECT_EQ(Point(106, 58), 24);
        EXPECT_EQ(Point(107, 50), 5);
        EXPECT_EQ(Point(100, 59), 5);
    });
}

}  // namespace
}  // namespace moxil
