// Glyvane's history driven through the real program by tests/scripts/glyvane_history.play: each
// state's shot equals the shots taken when a step comes back to it, showing the character that
// step changed. And in-process: New Font and a load are steps too, the history stays with the
// font from one visit to the next, and the font's bytes come back exactly.
#include <gtest/gtest.h>

#include <string>

#include "font/font_editor.h"
#include "font/font_fixture.h"
#include "support/play_file.h"

namespace moxil::testing {
namespace {

TEST(FontHistoryScript, StepsShowTheCharacterTheyChanged) {
    TempDir dir;
    const PlayResult r = PlayScriptFile("glyvane_history");
    ASSERT_EQ(r.Status, 0) << r.Message;
    struct Same {
        const char *A, *B;
    };
    constexpr Same Pairs[] = {{"b0.png", "back_b0.png"}, {"a0.png", "back_a0.png"}, {"a0.png", "back_a0again.png"},
                              {"a1.png", "fwd_a1.png"},  {"b1.png", "fwd_b1.png"},  {"b1.png", "fwd_b1again.png"}};
    for (auto [a, b] : Pairs) {
        const std::string first = TempDir::Read(a);
        ASSERT_FALSE(first.empty()) << a;
        EXPECT_TRUE(first == TempDir::Read(b)) << a << " and " << b << " differ";
    }
    for (auto [a, b] : {Same{"a0.png", "a1.png"}, Same{"a1.png", "b0.png"}, Same{"b0.png", "b1.png"}})
        EXPECT_FALSE(TempDir::Read(a) == TempDir::Read(b)) << a << " and " << b;
}

TEST_F(GlyvaneTest, NewFontAndALoadAreStepsAndTheHistoryStaysWithTheFont) {
    // Bit (0, 0) of "A", saved as f.qbf; bit (1, 0) too; New Font; Ctrl+Z brings both bits
    // back, unsaved; f.qbf loaded; Ctrl+Z is the two-bit font again. The editor is left and
    // entered again: Ctrl+Z once more is the font with bit (0, 0) alone, the one in f.qbf.
    const std::string script = "wait 0.5\nkey Space\nkey S\n" + TypeName("f.qbf") +
                               "key Right\nkey Space\nwait 0.2\nkey N\nwait 0.5\n"
                               "key Ctrl+Z\nwait 0.3\nexpect 16 29 1\nexpect 27 29 1\n"
                               "key L\n" + TypeName("f.qbf") + "expect 27 29 0\n"
                               "key Ctrl+Z\nwait 0.3\nexpect 27 29 1\n"
                               "key Esc\nwait 1\nkey Ctrl+Z\nwait 0.3\n";
    bool unsavedAfterFirstStep = false;
    PlayOk(script, {}, [&] {
        unsavedAfterFirstStep = Glyphs.Unsaved;
        MouseDriver(1);
        FontEditor();
    });
    EXPECT_TRUE(unsavedAfterFirstStep) << "the font of two bits was never saved";
    EXPECT_EQ(Shared.EditFont[264], 1) << "bit (0, 0) of \"A\" alone";
    EXPECT_EQ(Cell(0, 0), 1);
    EXPECT_EQ(Cell(1, 0), 0);
    EXPECT_FALSE(Glyphs.Unsaved) << "the font as saved";
}

}  // namespace
}  // namespace moxil::testing
