// Pixova's program-wide state: the settings InitShared sets before every visit, the values kept
// for the whole run, and the image buffers the tools share.
#pragma once
#include <cstdint>
#include <string>

#include "draw/tile_history.h"
#include "platform/screen.h"

namespace moxil {

// The tool a press on the canvas or a shape button uses.
enum class PixovaTool { Pen, Erase, Fill, Drop, Replace, Lighten, Darken, Line, Line2, Box, BoxFill, Circle, CircleFill };

struct TileEditorState {
    // Set before every visit to the editor.
    int16_t CanvasWidth = 128, CanvasHeight = 128;  // (130 \ width) x width, (137 \ height) x height
    int16_t PreviewX = 136;
    int16_t LeftColour = 0, RightColour = 15;
    int16_t GridColour = 20;
    int16_t ImagePage = 1;
    int16_t MeltLevel = 3, PixelSize = 1;
    std::string PalettePage = "Page1";

    // Set by the editor as it runs.
    int16_t CellWidth = 8, CellHeight = 8;
    int16_t GridRight = 133, GridBottom = 141;
    PixovaTool CurrentTool = PixovaTool::Pen;
    std::string StatusText;
    // Changes to the tile since the editor opened or the tile was last loaded or saved: every
    // change takes the undo snapshot first, and each snapshot counts one.
    int UnsavedChanges = 0;

    // Kept from one visit to the next.
    int16_t CellColumn = 0, CellRow = 0;
    int16_t OtherWidth = 0, OtherHeight = 0;
    int16_t SheetMode = 0, SheetIndex = 0, SheetCount = 0;
    int16_t SheetSide = 0;  // the side of every image in SheetImages, 0 while no set was loaded
    int16_t PaletteMarkX = 0, PaletteMarkY = 0;

    BlockImage TileBuffer = BlockImage(1);
    BlockImage UndoBuffer = BlockImage(1);
    BlockImage ClipBuffer = BlockImage(1);
    BlockImage OtherImage = BlockImage(641);
    BlockImage SheetImages = BlockImage(1);

    // The steps of Ctrl+Z and Ctrl+Y, for the visit.
    StepHistory History{TileHistoryLimits};
};

extern TileEditorState Tile;

void ResetTileEditor();

}  // namespace moxil
