// The window on a real X server of its own (Xvfb, 1280 x 1024, no window manager): the starting
// size, the letterbox at three window sizes in both shapes, F12's screenshot, and the class and
// icon a task bar reads. Skipped where Xvfb cannot be run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/dac.h"
#include "platform/screen.h"
#include "platform/sdl/picture_drawing.h"
#include "platform/sdl_window_fixture.h"
#include "support/png_read.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/x11_read.h"
#include "support/xvfb_server.h"

namespace moxil {
namespace {

namespace fs = std::filesystem;

class X11Window : public testing::SdlWindowFixture {
protected:
    static void SetUpTestSuite() { Server = new testing::XvfbServer(1280, 1024); }
    static void TearDownTestSuite() {
        delete Server;
        Server = nullptr;
    }
    void SetUp() override {
        if (Server->Name.empty()) GTEST_SKIP() << "no Xvfb to run a real X server";
        setenv("DISPLAY", Server->Name.c_str(), 1);
    }
    void OpenX11(WindowOptions options) {
        options.ShotDir = Shots.path().string();
        Open(options, "x11");
    }
    // A w x h window showing a screen of one colour (palette entry 5).
    void OpenShowing(int w, int h, Rgb6 colour) {
        WindowOptions options;
        options.Width = w;
        options.Height = h;
        OpenX11(options);
        SetDac(5, colour.R, colour.G, colour.B);
        ClearScreen(5);
        PresentNow();
    }
    // Asks the X server for a size and waits until the window has it: the window's waits take in
    // the server's events as they come, for up to ten seconds in all.
    void Resize(int w, int h) {
        SDL_SetWindowSize(Window->Window(), w, h);
        for (int wait = 0; wait < 200; ++wait) {
            Window->Pump(PollKind::Pause);
            int shownW = 0, shownH = 0;
            SDL_GetWindowSize(Window->Window(), &shownW, &shownH);
            if (testing::XWindowSize(Window->Window(), shownW, shownH) && shownW == w && shownH == h &&
                Window->Layout().Width == FitPicture(w, h, Window->Shape()).Width)
                return;
            Window->WaitFor(0.05);
        }
        FAIL() << "the window did not become " << w << " x " << h;
    }
    // Frames presented at window sizes and in both shapes, each compared with what the window shows.
    void ShowsEveryPixel();
    testing::TempDir Shots;
    static testing::XvfbServer* Server;
};
testing::XvfbServer* X11Window::Server = nullptr;

// What the window must show for `frame`: the picture drawn whole into memory by the same
// nearest-neighbour mapping, in its letterbox, the bars black.
testing::XPicture Expected(const Frame& frame, int w, int h, PixelShape shape) {
    testing::XPicture picture{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0)};
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_XRGB8888);
    PresentColours colours;
    MapPresentColours(*frame.Palette, format, colours);
    SDL_FreeFormat(format);
    const Letterbox box = FitPicture(w, h, shape);
    if (box.OffsetX >= 0 && box.OffsetY >= 0)
        DrawPicture(frame, colours, box, reinterpret_cast<uint8_t*>(picture.Pixels.data()), w * 4);
    return picture;
}

// The window's picture read back from the server against Expected, with the first wrong pixel.
void ExpectShown(SDL_Window* window, const Frame& frame, PixelShape shape, const std::string& what) {
    const testing::XPicture shown = testing::ReadXWindow(window);
    const testing::XPicture expected = Expected(frame, shown.Width, shown.Height, shape);
    ASSERT_GT(shown.Width, 0) << what;
    for (int y = 0; y < shown.Height; ++y)
        for (int x = 0; x < shown.Width; ++x)
            if (shown.At(x, y) != expected.At(x, y)) {
                ADD_FAILURE() << what << ": window pixel (" << x << ", " << y << ") is " << std::hex << shown.At(x, y)
                              << ", not " << expected.At(x, y);
                return;
            }
}

TEST_F(X11Window, TheBandShowsEveryPixelAtEveryScaleShapeAndLetterbox) { ShowsEveryPixel(); }

void X11Window::ShowsEveryPixel() {
    // A frame of noise in a palette of noise, so that a pixel one place off shows; then a frame
    // with a few rows changed, then the pointer moved alone (a plain put of a small part), then
    // the pointer half off the screen's corner.
    DacPalette palette;
    std::vector<uint8_t> a(ScreenBytes), b;
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, static_cast<uint8_t>(seed >> 16); };
    for (Rgb6& c : palette) c = {static_cast<uint8_t>(next() % 64), static_cast<uint8_t>(next() % 64),
                                 static_cast<uint8_t>(next() % 64)};
    for (uint8_t& p : a) p = next();
    b = a;
    for (int y : {0, 57, 58, 130, 199})
        for (int x = 0; x < ScreenWidth; x += 3) b[static_cast<size_t>(y) * ScreenWidth + x] ^= 0x55;

    struct SizeCase {
        int W, H;
    };
    const SizeCase sizes[] = {{1280, 1024}, {1280, 960}, {640, 480}, {1001, 777}, {333, 251}, {800, 1000}, {321, 241}};
    OpenShowing(640, 480, {0, 0, 0});
    for (const PixelShape shape : {PixelShape::Tall, PixelShape::Square}) {
        if (Window->Shape() != shape) {
            PushKey(SDLK_F11);
            Window->Pump(PollKind::Key);
        }
        for (const SizeCase c : sizes) {
            // Wholly on the screen, where the server can read every pixel back.
            SDL_SetWindowPosition(Window->Window(), 0, 0);
            Resize(c.W, c.H);
            const std::string what = std::to_string(c.W) + "x" + std::to_string(c.H) +
                                     (shape == PixelShape::Tall ? " 4:3" : " square");
            const Frame first{a.data(), &palette, true, 100, 50};
            Window->Present(first);
            ExpectShown(Window->Window(), first, shape, what + ", whole");
            const Frame rows{b.data(), &palette, true, 103, 52};
            Window->Present(rows);
            ExpectShown(Window->Window(), rows, shape, what + ", rows changed");
            const Frame moved{b.data(), &palette, true, 107, 55};
            Window->Present(moved);
            ExpectShown(Window->Window(), moved, shape, what + ", pointer moved a little");
            const Frame corner{b.data(), &palette, true, 313, 191};
            Window->Present(corner);
            ExpectShown(Window->Window(), corner, shape, what + ", pointer at the corner");
        }
    }
}

TEST_F(X11Window, TheFirstWindowIsTheLargestMultipleThatFits) {
    struct StartCase {
        PixelShape Shape;
        int W, H;
    };
    for (const StartCase c : {StartCase{PixelShape::Tall, 1280, 960}, StartCase{PixelShape::Square, 1280, 800}}) {
        WindowOptions options;
        options.Shape = c.Shape;
        OpenX11(options);
        int w = 0, h = 0;
        SDL_GetWindowSize(Window->Window(), &w, &h);
        EXPECT_EQ(w, c.W);
        EXPECT_EQ(h, c.H);
        TearDown();
    }
}

TEST_F(X11Window, ResizingLetterboxesThePictureInItsShape) {
    struct SizeCase {
        int W, H;
        PixelShape Shape;
        Letterbox Expected;
    };
    const SizeCase cases[] = {
        {640, 480, PixelShape::Tall, {0, 0, 640, 480}},
        {1000, 600, PixelShape::Tall, {100, 0, 800, 600}},
        {800, 900, PixelShape::Tall, {0, 150, 800, 600}},
        {640, 480, PixelShape::Square, {0, 40, 640, 400}},
        {1000, 600, PixelShape::Square, {20, 0, 960, 600}},
        {800, 900, PixelShape::Square, {80, 250, 640, 400}},
    };
    OpenShowing(700, 500, {63, 0, 0});
    for (const SizeCase& c : cases) {
        if (Window->Shape() != c.Shape) {
            PushKey(SDLK_F11);
            Window->Pump(PollKind::Key);
        }
        Resize(c.W, c.H);
        const Letterbox box = Window->Layout();
        const Letterbox& e = c.Expected;
        const std::string what = std::to_string(c.W) + "x" + std::to_string(c.H) +
                                 (c.Shape == PixelShape::Tall ? " 4:3" : " square");
        EXPECT_EQ(box.OffsetX, e.OffsetX) << what;
        EXPECT_EQ(box.OffsetY, e.OffsetY) << what;
        EXPECT_EQ(box.Width, e.Width) << what;
        EXPECT_EQ(box.Height, e.Height) << what;
        // The picture's corners are drawn, the bars beside them black.
        const uint32_t red = Rgb(255, 0, 0), black = Rgb(0, 0, 0);
        EXPECT_EQ(WindowPixel(e.OffsetX, e.OffsetY), red) << what;
        EXPECT_EQ(WindowPixel(e.OffsetX + e.Width - 1, e.OffsetY + e.Height - 1), red) << what;
        if (e.OffsetX > 0) {
            EXPECT_EQ(WindowPixel(e.OffsetX - 1, e.OffsetY), black) << what;
            EXPECT_EQ(WindowPixel(e.OffsetX + e.Width, e.OffsetY), black) << what;
        }
        if (e.OffsetY > 0) {
            EXPECT_EQ(WindowPixel(e.OffsetX, e.OffsetY - 1), black) << what;
            EXPECT_EQ(WindowPixel(e.OffsetX, e.OffsetY + e.Height), black) << what;
        }
    }
}

TEST_F(X11Window, F12WritesAnIndexedPngIntoTheStartDirectory) {
    OpenShowing(640, 480, {0, 63, 0});
    PushKey(SDLK_F12);
    Window->Pump(PollKind::Key);
    const testing::ReadPng png = testing::ReadPngFile((Shots.path() / "moxil-001.png").string());
    ASSERT_TRUE(png.Ok);
    EXPECT_EQ(png.BitDepth, 8);
    EXPECT_EQ(png.ColourType, 3);
    EXPECT_EQ(png.Width, 320);
    EXPECT_EQ(png.At(10, 10), 0x00ff00u);
    EXPECT_STREQ(SDL_GetWindowTitle(Window->Window()), "Moxil - saved moxil-001.png");
}

TEST_F(X11Window, TheTaskBarFindsTheDesktopEntryAndTheIcon) {
    if (!testing::OnPath("xprop")) GTEST_SKIP() << "xprop is not installed";
    OpenShowing(640, 480, {0, 0, 63});
    SDL_SetWindowTitle(Window->Window(), "Moxil under xprop");
    const testing::ProgramRun xprop =
        testing::RunProgram("xprop", {"-name", "Moxil under xprop", "WM_CLASS", "_NET_WM_ICON"});
    ASSERT_EQ(xprop.Status, 0) << xprop.Err;

    std::ifstream entry(std::string(MOXIL_SOURCE_DIR) + "/desktop/org.moxil.Moxil.desktop");
    std::string line, startupClass;
    while (std::getline(entry, line))
        if (line.rfind("StartupWMClass=", 0) == 0) startupClass = line.substr(15);
    EXPECT_EQ(startupClass, "org.moxil.Moxil");
    // WM_CLASS is the instance and the class; the class is what the desktop entry names.
    EXPECT_NE(xprop.Out.find("WM_CLASS(STRING) = \"" + startupClass + "\", \"" + startupClass + "\""),
              std::string::npos) << xprop.Out;
    EXPECT_TRUE(std::regex_search(xprop.Out, std::regex("_NET_WM_ICON\\(CARDINAL\\) =\\s+Icon \\(48 x 48\\)")))
        << xprop.Out;
}

// A server without the shared-memory extension, as a display on another machine is: every band
// goes by a plain put.
class X11WindowWithoutShm : public X11Window {
protected:
    static void SetUpTestSuite() { Server = new testing::XvfbServer(1280, 1024, "-extension", "MIT-SHM"); }
};

TEST_F(X11WindowWithoutShm, EveryBandGoesByAPlainPutAndShowsEveryPixel) { ShowsEveryPixel(); }

}  // namespace
}  // namespace moxil
