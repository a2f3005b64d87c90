// The view, the cursor and the cell writes. The cursor is drawn over the cells and the screen
// under it is kept in CursorBackdrop, so a step puts that back and saves the next cell before the
// outline goes on; only the cell under the cursor is redrawn on a step or a put.
#include "map/map_view.h"

#include <algorithm>
#include <string>

#include "formats/block_files.h"
#include "map/map_state.h"
#include "platform/screen.h"
#include "shell/shared.h"
#include "shell/title_lines.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

constexpr int BlankColour = 16, CursorColour = 15;

int TileSize() { return Shared.TileWidth; }

int ViewColumn() { return (Map.CursorX - ViewOrigin) / Shared.TileWidth; }
int ViewRow() { return (Map.CursorY - ViewOrigin) / Shared.TileHeight; }

bool IsLoadedTile(int n) { return n >= 0 && n <= Map.TileCount && static_cast<size_t>(n) < Map.TileSet.size(); }

int16_t ToInt16(int value) { return static_cast<int16_t>(value); }

}  // namespace

ViewLayout LayoutForTileSize(int tileSize) {
    // Only the columns that lie whole on the screen count: at tile size 1 the last of the 306
    // the frame holds would be drawn at x 320.
    const int cols = std::min(307 / tileSize - 1, (ScreenWidth - ViewOrigin) / tileSize), rows = 180 / tileSize - 1;
    return {ToInt16(cols), ToInt16(rows), ToInt16(tileSize * cols + 16), ToInt16(tileSize * rows + 16)};
}

void SetupMapView() {
    const ViewLayout view = LayoutForTileSize(TileSize());
    Map.ViewCols = view.Cols;
    Map.ViewRows = view.Rows;
    // The first map fills the view but must stay within what a map file holds: at tile size 1 it
    // keeps every column and as many rows as fit, and the view shows blank below them.
    if (Map.SizeMapToView) ClearMap(view.Cols, std::min<int>(view.Rows, MaxMapCells / view.Cols));
    Map.ViewRight = view.Right;
    Map.ViewBottom = view.Bottom;
    const int r = Map.ViewRight, b = Map.ViewBottom;
    BoxFill(11, 11, r + 2, b + 2, BlankColour);
    Box(13, 13, r, b, FaceColour);
    Box(12, 12, r + 1, b + 1, LightEdge);
    Box(11, 11, r + 2, b + 2, FaceColour);
}

void DrawMapTile(int n, int x, int y) {
    if (Map.TileSet.empty()) return;  // no tile set loaded: nothing to draw from
    const BlockImage& image = Map.TileSet[IsLoadedTile(n) ? static_cast<size_t>(n) : 0];
    // A tile smaller than the cell sits at its top-left on the blank colour, not on what the
    // cell showed before.
    if (BlockWidth(image) < Shared.TileWidth || BlockHeight(image) < Shared.TileHeight)
        BoxFill(x, y, x + Shared.TileWidth - 1, y + Shared.TileHeight - 1, BlankColour);
    PutBlock(x, y, image);
}

void DrawMapView() {
    MouseDriver(2);
    for (int r = 0; r < Map.ViewRows; ++r) {
        for (int c = 0; c < Map.ViewCols; ++c) {
            const int x = Map.ScrollX + c + 1, y = Map.ScrollY + r + 1;
            const int v = x <= Map.MapWidth && y <= Map.MapHeight ? MapCell(x, y) : 0;
            DrawMapTile(v, ViewOrigin + Shared.TileWidth * c, ViewOrigin + Shared.TileHeight * r);
        }
    }
    // The pixels between the last cells and the frame: an outline drawn round a cell of the last
    // column or row reaches into them.
    const int right = ViewOrigin + Shared.TileWidth * Map.ViewCols, bottom = ViewOrigin + Shared.TileHeight * Map.ViewRows;
    BoxFill(right, 14, Map.ViewRight - 1, Map.ViewBottom - 1, BlankColour);
    BoxFill(14, bottom, Map.ViewRight - 1, Map.ViewBottom - 1, BlankColour);
    SaveCursorBackdrop();
    MouseDriver(1);
}

void SaveCursorBackdrop() {
    Map.CursorBackdrop.assign(static_cast<size_t>(BlockImageWords(Shared.TileWidth + 1, Shared.TileHeight + 1)), 0);
    GetBlock(Map.CursorX, Map.CursorY, Map.CursorX + Shared.TileWidth, Map.CursorY + Shared.TileHeight,
             Map.CursorBackdrop);
}

void RestoreCursorBackdrop() { PutBlock(Map.CursorX, Map.CursorY, Map.CursorBackdrop); }

void DrawCursor() {
    const int x = Map.CursorX, y = Map.CursorY, w = Shared.TileWidth, h = Shared.TileHeight;
    const int pixels[12][2] = {{x, y},         {x, y + 1},         {x + 1, y},
                               {x + w - 2, y}, {x + w - 1, y},     {x + w - 1, y + 1},
                               {x + w - 2, y + h - 1}, {x + w - 1, y + h - 1}, {x + w - 1, y + h - 2},
                               {x, y + h - 2}, {x, y + h - 1},     {x + 1, y + h - 1}};
    // At tile size 1 two of the brackets' pixels would fall left of and above the cell, outside
    // the screen saved under the cursor, and stay behind after a step; they are left out.
    for (const auto& p : pixels)
        if (p[0] >= x && p[1] >= y) PSet(p[0], p[1], CursorColour);
}

void MoveCursor(CursorStep step) {
    RestoreCursorBackdrop();
    const int c = ViewColumn(), r = ViewRow();
    int dc = 0, dr = 0;
    switch (step) {
        case CursorStep::Up: dr = -1; break;
        case CursorStep::Right: dc = 1; break;
        case CursorStep::Down: dr = 1; break;
        case CursorStep::Left: dc = -1; break;
    }
    // The view's edges, and the map's right and bottom edges when the map is smaller than the view.
    const bool inside = c + dc >= 0 && c + dc < Map.ViewCols && r + dr >= 0 && r + dr < Map.ViewRows &&
                        Map.CellX + dc <= Map.MapWidth && Map.CellY + dr <= Map.MapHeight;
    if (inside) {
        Map.CursorX = ToInt16(Map.CursorX + dc * Shared.TileWidth);
        Map.CursorY = ToInt16(Map.CursorY + dr * Shared.TileHeight);
        Map.CellX = ToInt16(Map.CellX + dc);
        Map.CellY = ToInt16(Map.CellY + dr);
    }
    SaveCursorBackdrop();
    if (Map.PaintMode) PutTile();
    DrawCursor();
}

void ScrollMap(ScrollStep step) {
    int dx = 0, dy = 0;
    switch (step) {
        case ScrollStep::Up: dy = -1; break;
        case ScrollStep::Down: dy = 1; break;
        case ScrollStep::Left: dx = -1; break;
        case ScrollStep::Right: dx = 1; break;
    }
    const int sx = Map.ScrollX + dx, sy = Map.ScrollY + dy;
    if (sx >= 0 && sx <= std::max(0, Map.MapWidth - Map.ViewCols) && sy >= 0 &&
        sy <= std::max(0, Map.MapHeight - Map.ViewRows)) {
        Map.ScrollX = ToInt16(sx);
        Map.ScrollY = ToInt16(sy);
        Map.CellX = ToInt16(Map.CellX + dx);
        Map.CellY = ToInt16(Map.CellY + dy);
    }
    DrawMapView();
}

void PutTileQuietly() {
    MapCell(Map.CellX, Map.CellY) = Map.CurrentTile;
    Map.Unsaved = true;
    MouseDriver(2);
    DrawMapTile(Map.CurrentTile, Map.CursorX, Map.CursorY);
    SaveCursorBackdrop();
    MouseDriver(1);
}

void PutTile() {
    PutTileQuietly();
    DrawCursor();
}

void PullCursorIntoMap() {
    Map.ScrollX = ToInt16(std::clamp<int>(Map.ScrollX, 0, std::max(0, Map.MapWidth - Map.ViewCols)));
    Map.ScrollY = ToInt16(std::clamp<int>(Map.ScrollY, 0, std::max(0, Map.MapHeight - Map.ViewRows)));
    const int c = std::clamp(ViewColumn(), 0, std::max(0, std::min<int>(Map.ViewCols, Map.MapWidth - Map.ScrollX) - 1));
    const int r = std::clamp(ViewRow(), 0, std::max(0, std::min<int>(Map.ViewRows, Map.MapHeight - Map.ScrollY) - 1));
    Map.CursorX = ToInt16(ViewOrigin + Shared.TileWidth * c);
    Map.CursorY = ToInt16(ViewOrigin + Shared.TileHeight * r);
    Map.CellX = ToInt16(Map.ScrollX + c + 1);
    Map.CellY = ToInt16(Map.ScrollY + r + 1);
}

void KeepCursorOnCell() {
    const int cellX = std::clamp<int>(Map.CellX, 1, Map.MapWidth), cellY = std::clamp<int>(Map.CellY, 1, Map.MapHeight);
    const auto scrollFor = [](int scroll, int cell, int size, int view) {
        return std::clamp(scroll, std::max(0, cell - view), std::min(cell - 1, std::max(0, size - view)));
    };
    Map.ScrollX = ToInt16(scrollFor(Map.ScrollX, cellX, Map.MapWidth, Map.ViewCols));
    Map.ScrollY = ToInt16(scrollFor(Map.ScrollY, cellY, Map.MapHeight, Map.ViewRows));
    Map.CellX = ToInt16(cellX);
    Map.CellY = ToInt16(cellY);
    Map.CursorX = ToInt16(ViewOrigin + Shared.TileWidth * (cellX - Map.ScrollX - 1));
    Map.CursorY = ToInt16(ViewOrigin + Shared.TileHeight * (cellY - Map.ScrollY - 1));
}

void DrawMapStatus() {
    DrawMapTitle(Map.MapFileName, Map.MapWidth, Map.MapHeight);
}

}  // namespace moxil
