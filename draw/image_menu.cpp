// The Image drop-down. Its rows are told apart by the pointer's y alone; the separator lines
// between the groups (y 44, 45, 57, 58 and 80) belong to no row.
#include "draw/image_menu.h"

#include "draw/mask.h"
#include "draw/tile_state.h"
#include "draw/transforms.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/widgets_menus.h"

namespace moxil {

void ImageMenu() {
    int16_t x = 130;
    OpenMenu(Shared.MenuItems[8], x, 8);

    static constexpr MenuRow Rows[] = {{13, 23, "Flip H.", 14},     {24, 33, "Flip V.", 24},
                                       {34, 43, "Rotate", 34},      {46, 56, "Create Mask", 47},
                                       {59, 69, "Invert Colr", 60}, {70, 79, "Melt Level", 70},
                                       {81, 91, "Pixelate", 83}};
    const int chosen = TrackMenu(Rows);

    Backdrop(Shared.MenuX, 0, Shared.MenuX, 0, BackdropOp::Put);
    switch (chosen) {
        case 0: FlipHorizontal(); break;
        case 1: FlipVertical(); break;
        case 2: RotateTile(); break;
        case 3: CreateMask(); break;
        case 4: InvertColours(); break;
        case 5: MeltLevelBox(); break;
        case 6:
            // Every Pixelate asks for blocks one pixel larger than the last; Pixelate stops at 5.
            ++Tile.PixelSize;
            Pixelate();
            break;
        default: break;
    }
}

}  // namespace moxil
