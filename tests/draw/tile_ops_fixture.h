// Runs one of Pixova's whole-tile commands on a tile of known pixels: the editor screen drawn as
// on entry, the tile put into the preview and the canvas repainted, then the command, fed by a
// script for the keys and clicks it waits for.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "draw/tile_editor.h"
#include "editor_fixture.h"
#include "platform/dac.h"
#include "platform/mouse.h"
#include "shell/widgets.h"

namespace moxil::testing {

class TileOpsTest : public EditorTest {
public:
    using Picture = std::vector<int>;  // row by row from the top

protected:

    // Puts `picture` (w x h) into the editor and runs `command` once the screen is up; the run
    // ends half a second after the last script line. Ran is set once the command has returned.
    PlayResult OnTile(int w, int h, const Picture& picture, const std::function<void()>& command,
                      const std::string& script = "") {
        Ran = false;
        return PlayScript(script + "wait 0.5\n", [&] {
            SetUpProgram();
            InitShared();
            DrawMainScreen();
            Shared.TileWidth = static_cast<int16_t>(w);
            Shared.TileHeight = static_cast<int16_t>(h);
            DrawEntryScreen();
            for (int j = 1; j <= h; ++j)
                for (int i = 1; i <= w; ++i)
                    PSet(Tile.PreviewX + i, 13 + j, picture[static_cast<size_t>((j - 1) * w + (i - 1))]);
            RepaintGrid();
            StoreTileBuffer();
            TakeUndoSnapshot();
            MouseDriver(0);
            MouseDriver(1);
            command();
            Ran = true;
            for (;;) MouseDriver(3);
        });
    }
    void OnTileOk(int w, int h, const Picture& picture, const std::function<void()>& command,
                  const std::string& script = "") {
        const PlayResult r = OnTile(w, h, picture, command, script);
        ASSERT_EQ(r.Status, 0) << r.Message;
        ASSERT_TRUE(Ran);
    }

    // A w x h picture of colours 30, 31, ... row by row, never the grid colour or 255.
    static Picture Counting(int w, int h) {
        Picture p;
        for (int k = 0; k < w * h; ++k) p.push_back(30 + k % 200);
        return p;
    }
    // A palette in which no two entries lie within 8 of each other on every channel, in the
    // display and in PalArray alike.
    static void SpreadPalette() {
        for (int n = 0; n < 256; ++n) SetEntry(n, (n % 8) * 9, (n / 8 % 8) * 9, n / 64 * 9);
    }
    static void SetEntry(int n, int r, int g, int b) {
        SetDac(n, r, g, b);
        Shared.PalArray[static_cast<size_t>(n)] = {static_cast<int16_t>(r), static_cast<int16_t>(g),
                                                   static_cast<int16_t>(b)};
    }
    // Fails unless the preview frame is whole.
    static void ExpectFrame() {
        const int right = Tile.PreviewX + Shared.TileWidth + 1, bottom = Shared.TileHeight + 14;
        for (int x = Tile.PreviewX; x <= right; ++x) {
            ASSERT_EQ(Point(x, 13), 20) << "frame top at x " << x;
            ASSERT_EQ(Point(x, bottom), 20) << "frame bottom at x " << x;
        }
        for (int y = 13; y <= bottom; ++y) {
            ASSERT_EQ(Point(Tile.PreviewX, y), 20) << "frame left at y " << y;
            ASSERT_EQ(Point(right, y), 20) << "frame right at y " << y;
        }
    }
    // Fails unless the canvas background right of the frame and the staging area are colour 16.
    static void ExpectClearBeside() {
        for (int y = 12; y <= 154; ++y)
            for (int x = Tile.PreviewX + Shared.TileWidth + 2; x <= 215; ++x) ASSERT_EQ(Point(x, y), 16) << x << ", " << y;
        for (int y = Shared.TileHeight + 15; y <= 154; ++y)
            for (int x = Tile.PreviewX; x <= 215; ++x) ASSERT_EQ(Point(x, y), 16) << x << ", " << y;
    }
    // The tile's pixels as a block image holds them (UndoBuffer, TileBuffer), row by row.
    static Picture BlockPixels(const BlockImage& image) {
        Picture p;
        const int w = image[0] / 8, h = image[1];
        for (int k = 0; k < w * h; ++k) p.push_back(BlockByte(image, 4 + static_cast<size_t>(k)));
        return p;
    }

    bool Ran = false;
};

}  // namespace moxil::testing
