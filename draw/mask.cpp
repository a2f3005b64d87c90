// The mask file is a block-save file of 2 x W x H data bytes: the block image of the mask
// (8 x W, H, then W x H pixels, 255 where the tile pixel is colour 0) and zeros after it, so a
// 16 x 16 tile gives 519 bytes on disk.
#include "draw/mask.h"

#include <string>

#include "draw/tile_state.h"
#include "formats/block_files.h"
#include "platform/screen.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

// The mask's block image: W x H + 1 words, zero-filled each time.
BlockImage MaskBuffer = BlockImage(1);

}  // namespace

void CreateMask() {
    // The name comes from the file dialog's last choice; before there is one (or after a
    // cancelled one, "Esc") no file name can be formed.
    const std::string& chosen = Shared.EntryText;
    if (chosen.size() < 4) return;
    const std::string name = chosen.substr(0, chosen.size() - 4) + ".msk";

    // The mask of the tile as the preview shows it.
    const int w = Shared.TileWidth, h = Shared.TileHeight, px = Tile.PreviewX;
    MaskBuffer.assign(static_cast<size_t>(w * h + 1), 0);
    MouseDriver(2);
    GetBlock(px + 1, 14, px + w, 13 + h, MaskBuffer);
    MaskBuffer = MaskImage(MaskBuffer);
    BoxFill(px, 80, px + w, h + 80, 16);

    // In the editor every run-time error ends the program ("LostFile"); a mask that cannot be
    // written is worth a box, not the tile on screen.
    const std::string errorCode = Shared.ErrorCode;
    Shared.ErrorCode = "BadFile";
    Shared.StatusFlag = 0;
    SaveBlockImage(name, MaskBuffer, static_cast<size_t>(2 * w * h));
    Shared.ErrorCode = errorCode;
    MouseDriver(1);
}

}  // namespace moxil
