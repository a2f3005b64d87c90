// Pixova's screen: the panels around the canvas (the tool panel's buttons are in tool_panel.h), the
// magnified grid with its geometry, the repaint of every cell from the preview, and the
// point-to-cell and region tests.
#pragma once
#include <array>

#include "platform/screen.h"

namespace moxil {

// Every panel of the editor screen except the canvas.
void DrawEditorScreen();
// Frame, background, grid and preview frame; sets CellWidth, CellHeight, GridRight, GridBottom.
// The preview is left all colour 16.
void DrawGrid();
// Repaints every cell from its preview pixel and clears whatever lies on the canvas background.
void RepaintGrid();
// CellColumn, CellRow of a canvas point; a point on a grid line belongs to the cell left of or
// above it.
void FindCell(int x, int y);
// 0 canvas, 1 palette bar, 2 tool panel, 3 elsewhere.
int RegionAt(int x, int y);

// The tile as the preview shows it, as a block image.
BlockImage PreviewImage();
// The tile's undo snapshot: the preview rectangle into UndoBuffer.
void TakeUndoSnapshot();
// The preview rectangle into TileBuffer.
void StoreTileBuffer();
// The preview frame in GridColour.
void DrawPreviewFrame();
// Fills one canvas cell (1-based) with `colour`, from its bottom-right interior pixel.
void PaintCell(int column, int row, int colour);

// The screen outside the canvas frame (1,11)-(218,157), kept while a tool draws through the
// staging area, so that pixels it throws past the frame can be wiped without a trace.
struct ScreenAroundCanvas {
    std::array<BlockImage, 4> Strips;
};
ScreenAroundCanvas SaveAroundCanvas();
void RestoreAroundCanvas(const ScreenAroundCanvas& saved);

}  // namespace moxil
