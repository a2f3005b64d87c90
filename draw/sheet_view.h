// Stepping through a loaded tile set: the sheet arrows beside the preview count the image up or
// down, and the image is copied into the preview. The images keep their own size, so a tile
// resized away from it shows only the part both share, and nothing outside the set is read.
#pragma once
#include <cstdint>

#include "formats/tile_files.h"

namespace moxil {

// Takes a tile set that was read whole into SheetImages, SheetCount and SheetSide.
void StoreSheet(const TileSet& set);
// The sheet arrows at (220, 11): the left half steps up to SheetCount, the right half down to 0.
// A click steps one image; held, the arrow steps on after 0.4 s at eight images a second. Returns
// when the button comes up.
void StepSheet();
// Sheet image n into the preview, the canvas repainted and the label "$:n" under the arrows.
void ShowSheetImage(int n);
// The pixels of sheet image n into the preview, as far as both reach; false (nothing drawn) when
// the set holds no image n.
bool DrawSheetPixels(int n);
// "$:n" under the sheet arrows.
void DrawSheetLabel(int n);

}  // namespace moxil
