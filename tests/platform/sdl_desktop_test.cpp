// The window at home on a desktop, on SDL's offscreen driver: the 4:3 picture by default and F11
// to square pixels, the host cursor only over the bars, the title naming the editor, and F12
// writing numbered indexed screenshots into the start directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dac.h"
#include "platform/file_faults.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "platform/sdl_window_fixture.h"
#include "support/png_read.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;

class SdlDesktop : public testing::SdlWindowFixture {
protected:
    void SetUp() override {
        WindowOptions options;
        options.Width = 1000;
        options.Height = 600;
        options.ShotDir = Shots.path().string();
        Open(options);
    }
    void Key(SDL_Keycode sym) {
        PushKey(sym);
        PushKey(sym, KMOD_NONE, SDL_KEYUP);
        Window->Pump(PollKind::Key);
    }
    testing::TempDir Shots;
};

TEST_F(SdlDesktop, ThePictureIsFourByThreeUntilF11) {
    // 1000 x 600: 4:3 is 800 x 600 with bars of 100 left and right.
    Letterbox box = Window->Layout();
    EXPECT_EQ(Window->Shape(), PixelShape::Tall);
    EXPECT_EQ(box.OffsetX, 100);
    EXPECT_EQ(box.Width, 800);
    EXPECT_EQ(box.Height, 600);
    SetDac(5, 63, 0, 0);
    ClearScreen(5);
    PresentNow();
    EXPECT_EQ(WindowPixel(100, 0), Rgb(255, 0, 0));
    EXPECT_EQ(WindowPixel(899, 599), Rgb(255, 0, 0));
    EXPECT_EQ(WindowPixel(99, 300), Rgb(0, 0, 0));
    EXPECT_EQ(WindowPixel(900, 300), Rgb(0, 0, 0));

    Key(SDLK_F11);
    EXPECT_FALSE(KeyWaiting()) << "no editor sees F11";
    box = Window->Layout();
    EXPECT_EQ(Window->Shape(), PixelShape::Square);
    EXPECT_EQ(box.Width, 960);  // scale 3: 960 x 600, bars of 20
    EXPECT_EQ(box.OffsetX, 20);
    EXPECT_EQ(WindowPixel(20, 0), Rgb(255, 0, 0)) << "drawn again at once";
    EXPECT_EQ(WindowPixel(19, 0), Rgb(0, 0, 0));
    EXPECT_EQ(WindowPixel(100 - 1 + 2, 0), Rgb(255, 0, 0));
    Key(SDLK_F11);
    EXPECT_EQ(Window->Shape(), PixelShape::Tall);
    EXPECT_EQ(WindowPixel(50, 300), Rgb(0, 0, 0)) << "the bars are black again";
}

TEST_F(SdlDesktop, TheHostCursorShowsOnlyOverTheBars) {
    struct CursorCase {
        int X, Y;
        bool Shown;
    };
    const CursorCase cases[] = {{500, 300, false}, {50, 300, true}, {100, 0, false}, {99, 0, true},
                                {899, 599, false}, {900, 599, true}, {300, 300, false}};
    for (const CursorCase& c : cases) {
        PushMotion(c.X, c.Y);
        Window->Pump(PollKind::Mouse);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE, c.Shown) << c.X << "," << c.Y;
    }
}

TEST_F(SdlDesktop, TheTitleNamesTheEditorInUse) {
    EXPECT_STREQ(SDL_GetWindowTitle(Window->Window()), "Moxil");
    SetHostTitle("Pixova");
    EXPECT_STREQ(SDL_GetWindowTitle(Window->Window()), "Pixova - Moxil");
    SetHostTitle("");
    EXPECT_STREQ(SDL_GetWindowTitle(Window->Window()), "Moxil");
}

TEST_F(SdlDesktop, F12WritesTheFrameAsANumberedIndexedPng) {
    SetDac(5, 63, 0, 0);
    SetDac(6, 0, 32, 63);
    ClearScreen(5);
    PSet(319, 199, 6);
    MouseReset();
    MouseShow();
    SetHostTitle("Pixova");
    PresentNow();
    // A user's own file with a screenshot's name is not replaced: numbers go on past it.
    testing::TempDir::Write((Shots.path() / "moxil-004.png").string(), "mine");

    Key(SDLK_F12);
    EXPECT_FALSE(KeyWaiting()) << "no editor sees F12";
    const fs::path first = Shots.path() / "moxil-005.png";
    ASSERT_TRUE(fs::exists(first));
    EXPECT_EQ(testing::TempDir::Read((Shots.path() / "moxil-004.png").string()), "mine");
    const testing::ReadPng png = testing::ReadPngFile(first.string());
    ASSERT_TRUE(png.Ok);
    EXPECT_EQ(png.Width, 320);
    EXPECT_EQ(png.Height, 200);
    EXPECT_EQ(png.BitDepth, 8);
    EXPECT_EQ(png.ColourType, 3) << "indexed";
    EXPECT_EQ(png.At(0, 0), 0xff0000u);
    EXPECT_EQ(png.At(160, 100), 0xff0000u) << "the suite's pointer is not in the shot";
    EXPECT_EQ(png.At(319, 199), 0x0082ffu) << "the palette of the moment, widened";
    EXPECT_STREQ(SDL_GetWindowTitle(Window->Window()), "Pixova - Moxil - saved moxil-005.png");
    EXPECT_EQ(Window->Title(), "Pixova - Moxil");

    // A change of title while the note shows waits for the note to go.
    SetHostTitle("");
    EXPECT_STREQ(SDL_GetWindowTitle(Window->Window()), "Pixova - Moxil - saved moxil-005.png");
    Key(SDLK_F12);
    EXPECT_TRUE(fs::exists(Shots.path() / "moxil-006.png"));
    EXPECT_STREQ(SDL_GetWindowTitle(Window->Window()), "Moxil - saved moxil-006.png");
}

TEST_F(SdlDesktop, AScreenshotThatCannotBeWrittenSaysSo) {
    ClearScreen(1);
    PresentNow();
    fs::remove_all(Shots.path());
    Key(SDLK_F12);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(Window->Window())).find("Moxil - cannot write a screenshot in "), 0u)
        << SDL_GetWindowTitle(Window->Window());
    fs::create_directories(Shots.path());
}

int CloseRequests = 0;

TEST_F(SdlDesktop, AClosedWindowAsksTheProgramOnceAndCarriesOnWhenItStays) {
    CloseRequests = 0;
    SetCloseHandler([] { ++CloseRequests; });  // the user answers "stay"
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    PushKey(SDLK_ESCAPE);
    Window->Pump(PollKind::Key);
    EXPECT_EQ(CloseRequests, 1);
    EXPECT_FALSE(KeyWaiting()) << "what came after the close waits for the next poll";
    Window->Pump(PollKind::Key);
    EXPECT_EQ(InKey(), "\x1b");
    EXPECT_EQ(CloseRequests, 1);
    // On a desktop SDL would follow the window's close with a quit of its own, a second request
    // that would answer the question; it is told not to.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE), "0");
}

TEST(Screenshots, NumbersFollowTheHighestShotAlreadyThere) {
    testing::TempDir dir;
    const std::string here = dir.path().string();
    EXPECT_EQ(NextScreenshotNumber(here), 1);
    for (const char* name : {"moxil-002.png", "moxil-010.png", "moxil-abc.png", "moxil-.png", "other-050.png",
                             "moxil-0990.txt", "moxil-1234567.png"})
        testing::TempDir::Write(name, "");
    EXPECT_EQ(NextScreenshotNumber(here), 11);
    EXPECT_EQ(ScreenshotName(11), "moxil-011.png");
    EXPECT_EQ(ScreenshotName(1000), "moxil-1000.png");
    EXPECT_EQ(NextScreenshotNumber((dir.path() / "missing").string()), 1);
}

// F12 on a disk that fills up, or that cannot be flushed: no shot, and no empty or partial file
// under the next name or beside it.
TEST(Screenshots, AFailedShotLeavesNothing) {
    testing::TempDir dir;
    const std::vector<uint8_t> frame(ScreenWidth * ScreenHeight, 7);
    for (const FileFault fault : {FileFault::DiskFull, FileFault::WriteFailsAfter, FileFault::SyncFails}) {
        InjectFileFault(fault, "", 100);
        EXPECT_EQ(SaveScreenshot(dir.path().string(), frame.data(), Dac()), "");
        ClearFileFault();
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
    EXPECT_EQ(SaveScreenshot(dir.path().string(), frame.data(), Dac()), "moxil-001.png");
}

}  // namespace
}  // namespace moxil
