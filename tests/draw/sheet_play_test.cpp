// The sheet player against a clock that moves one millisecond a poll and a display that records
// every image the preview shows, with the time it came: a walk cycle of images 5..8 before a
// blank image 9 plays 5, 6, 7, 8, 5, ... every eighth of a second, then every sixteenth after
// eight "+"; the rate stays within 2..30; the run ends at the set's last image when no image is
// blank; a key ends it with the screen as it was. The screen-level run (load, arrows, a click,
// the dotted tile) is tests/scripts/sheet_play.play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "draw/editor_screen.h"
#include "draw/sheet_play.h"
#include "draw/sheet_view.h"
#include "draw/tile_editor.h"
#include "draw/tile_state.h"
#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "app/main_screen.h"
#include "app/program.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "support/editor_dir.h"
#include "support/play_file.h"
#include "support/temp_dir.h"

namespace moxil::testing {
namespace {

struct Shown {
    double At;  // seconds since the player started
    int Image;  // the preview's top-left pixel, 100 + the image's number
};

class Stopwatch final : public Backend {
public:
    void Pump(PollKind) override {
        Time += 0.001;
        // One key a poll once its time has come, as typed.
        if (!Keys.empty() && Keys.begin()->first <= Time - Start) {
            PushKey(Keys.begin()->second);
            Keys.erase(Keys.begin());
        }
    }
    double Now() override { return Time; }
    void WaitFor(double seconds) override {
        if (seconds > 0) Time += seconds;
    }
    void Idle(double) override {}
    void Present(const Frame& frame) override {
        const int image = frame.Pixels[14 * ScreenWidth + 137];
        if (Log.empty() || Log.back().Image != image) Log.push_back({Time - Start, image});
    }
    double PresentInterval() const override { return 0; }

    double Time = 1000, Start = 0;
    std::multimap<double, std::string> Keys;  // seconds after Start, key
    std::vector<Shown> Log;
};

// Seventy 4 x 4 images, image n all colour 100 + n, those in `blank` all colour 0.
TileSet WalkSet(std::initializer_list<int> blank) {
    TileSet set{69, 4, 4, {}};
    for (int n = 0; n <= 69; ++n) {
        const bool isBlank = std::find(blank.begin(), blank.end(), n) != blank.end();
        set.Pixels.insert(set.Pixels.end(), 16, static_cast<int16_t>(isBlank ? 0 : 100 + n));
    }
    return set;
}

class SheetPlay : public ::testing::Test {
protected:
    SheetPlay() {
        InstallBackend(&Clock);
        ResetPlatform();
        SetUpProgram();
        InitShared();
        DrawMainScreen();
        DrawEntryScreen();
        MouseDriver(0);
        MouseDriver(1);
    }
    ~SheetPlay() override { InstallBackend(nullptr); }

    // The set shown at image `first`, then played until the keys run out.
    void Play(const TileSet& set, int first) {
        Shared.TileWidth = Shared.TileHeight = set.Size;
        DrawGrid();
        StoreSheet(set);
        Tile.SheetMode = 1;
        Tile.SheetIndex = static_cast<int16_t>(first);
        ShowSheetImage(first);
        PresentNow();
        std::memcpy(Before, ScreenPixels(), ScreenBytes);
        Clock.Log.clear();
        Clock.Start = Clock.Time;
        PlaySheet();
    }

    // The images shown from `from` seconds on for `seconds`, each with its time.
    std::vector<Shown> Between(double from, double seconds) const {
        std::vector<Shown> part;
        for (const Shown& s : Clock.Log)
            if (s.At >= from && s.At < from + seconds) part.push_back(s);
        return part;
    }

    EditorDir Dir;
    Stopwatch Clock;
    uint8_t Before[ScreenBytes]{};
};

TEST_F(SheetPlay, AWalkCyclePlaysInOrderAtEightThenSixteenASecond) {
    for (int k = 0; k < 8; ++k) Clock.Keys.insert({1.03, "+"});
    Clock.Keys.insert({2.0, "x"});
    Play(WalkSet({9}), 5);

    // The first second: image 5 at once, then one image every 1/8 s, 5..8 over and over.
    const std::vector<Shown> slow = Between(0, 1.0);
    ASSERT_EQ(slow.size(), 8u);
    for (size_t k = 0; k < slow.size(); ++k) {
        EXPECT_EQ(slow[k].Image, 100 + 5 + static_cast<int>(k % 4)) << "image " << k;
        EXPECT_NEAR(slow[k].At, static_cast<double>(k) / 8, 0.006) << "image " << k;
    }
    // After the eighth "+" (the keys come a pass apart), one image every 1/16 s, each the next of
    // the cycle after the image in hand.
    const std::vector<Shown> fast = Between(1.07, 0.93);
    ASSERT_GE(fast.size(), 14u);
    ASSERT_LE(fast.size(), 15u);
    EXPECT_EQ(fast[0].Image, 106) << "5 was in hand";
    for (size_t k = 1; k < fast.size(); ++k) {
        EXPECT_EQ(fast[k].Image, fast[k - 1].Image == 108 ? 105 : fast[k - 1].Image + 1) << "fast image " << k;
        EXPECT_NEAR(fast[k].At - fast[k - 1].At, 1.0 / 16, 0.006) << "fast image " << k;
    }
    // The key ends it: the screen is the one before, to the pixel.
    EXPECT_EQ(std::memcmp(ScreenPixels(), Before, ScreenBytes), 0);
    EXPECT_EQ(Tile.SheetIndex, 5);
}

TEST_F(SheetPlay, TheRunEndsAtTheLastImageAndTheRateStaysWithinItsBounds) {
    struct Case {
        const char* What;
        int First;
        const char* Key;
        int Presses;
        int Images;  // images shown in the second after the presses
        int Last;    // the run's last image
    };
    const Case cases[] = {
        {"from image 66, no blank image: 66..69", 66, "+", 0, 8, 69},
        {"thirty presses of +: 30 a second at most", 66, "+", 30, 30, 69},
        {"thirty presses of -: 2 a second at least", 66, "-", 30, 2, 69},
        {"the image before a blank one plays alone", 8, "+", 0, 1, 8},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < c.Presses; ++k) Clock.Keys.insert({0.5, c.Key});
        Clock.Keys.insert({2.0, "x"});
        Play(WalkSet({9}), c.First);
        const std::vector<Shown> second = Between(0.7, 1.0);
        int highest = 0;
        for (const Shown& s : Clock.Log) highest = std::max(highest, s.Image);
        if (c.Images > 1) {
            EXPECT_NEAR(static_cast<double>(second.size()), c.Images, 1.0) << c.What;
            EXPECT_EQ(highest, 100 + c.Last) << c.What;
        } else {
            EXPECT_LE(second.size(), 1u) << c.What << ": nothing to step to";
        }
        EXPECT_EQ(std::memcmp(ScreenPixels(), Before, ScreenBytes), 0) << c.What;
    }
}

TEST_F(SheetPlay, WithoutATileSetCtrlPDoesNothing) {
    Tile.SheetMode = 0;
    PresentNow();
    std::memcpy(Before, ScreenPixels(), ScreenBytes);
    const double start = Clock.Time;
    PlaySheet();
    EXPECT_LT(Clock.Time - start, 0.01) << "returned at once";
    EXPECT_EQ(std::memcmp(ScreenPixels(), Before, ScreenBytes), 0);
}

TEST(SheetPlayScript, AKeyOrAClickEndsItWithTheScreenAsItWas) {
    TempDir dir;
    const PlayResult r = PlayScriptFile("sheet_play");
    ASSERT_EQ(r.Status, 0) << r.Message;
    const std::string before = TempDir::Read("before.png");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(TempDir::Read("after.png") == before) << "after a key";
    EXPECT_TRUE(TempDir::Read("afterclick.png") == before) << "after a click";
    EXPECT_FALSE(TempDir::Read("playing8.png") == before) << "the preview and the status line while it plays";
    EXPECT_FALSE(TempDir::Read("playing16.png") == TempDir::Read("playing8.png")) << "the rate shown";
}

}  // namespace
}  // namespace moxil::testing
