// Terrano's program-wide state.
#pragma once
#include <cstdint>
#include <vector>

namespace moxil {

struct MapEditorState {
    int16_t MapWidth = 20, MapHeight = 12;
    int16_t ScrollX = 0, ScrollY = 0;
    int16_t CursorX = 15, CursorY = 15;  // top-left pixel of the view cell under the cursor
    // Tile numbers addressed (x, y), x = 1..MapWidth, y = 1..MapHeight; starts at 1 x 1.
    std::vector<int16_t> MapCells = std::vector<int16_t>(1, 0);
};

extern MapEditorState Map;

void ResetMapEditor();

}  // namespace moxil
