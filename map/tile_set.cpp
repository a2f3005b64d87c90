// Listing and loading the tile set. The listing is made in memory, so nothing is written into
// the tile directory. Each file is recognised by the form of its bytes as the tile editor does,
// then read whole before it is given a number.
#include "map/tile_set.h"

#include <algorithm>
#include <utility>

#include "files/file_dialog.h"
#include "formats/block_files.h"
#include "formats/tile_files.h"
#include "map/map_state.h"
#include "map/map_view.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/dialogs.h"
#include "shell/shared.h"

namespace moxil {
namespace {

constexpr int BlankColour = 16;

enum class Loaded { Tile, Skipped, Unreadable };

BlockImage BlankTile() {
    BlockImage blank(static_cast<size_t>(BlockImageWords(Shared.TileWidth, Shared.TileHeight)), 0);
    blank[0] = static_cast<int16_t>(Shared.TileWidth * 8);
    blank[1] = Shared.TileHeight;
    for (size_t i = 0; i < static_cast<size_t>(Shared.TileWidth * Shared.TileHeight); ++i)
        SetBlockByte(blank, 4 + i, BlankColour);
    return blank;
}

bool FitsTileSize(int width, int height) { return width <= Shared.TileWidth && height <= Shared.TileHeight; }

// The image's own block, without what the file carried after it.
BlockImage Trimmed(BlockImage image) {
    image.resize(static_cast<size_t>(BlockImageWords(BlockWidth(image), BlockHeight(image))));
    image.shrink_to_fit();  // the loader's buffer has room for the largest tile
    return image;
}

// A block-save tile, measured as the tile editor measures it. Both the measured size and the
// size its image says must fit, or drawing it would reach into the next cells. The file is read
// whole, as tiles of up to 90 x 90 do not fit the tile editor's buffer and a larger one is
// skipped by its size, not refused as unreadable.
Loaded ReadBlockSaveTile(const std::string& name, BlockImage& into) {
    BlockImage image;
    int16_t width = 0, height = 0;
    if (ProbeTileSize(name, image, width, height, BlockSaveWords) != ReadStatus::Ok) return Loaded::Unreadable;
    if (!FitsTileSize(width, height) || !FitsTileSize(BlockWidth(image), BlockHeight(image))) return Loaded::Skipped;
    into = Trimmed(std::move(image));
    return Loaded::Tile;
}

// The top-left part of a block image that fits the tile size, as a block image of its own.
BlockImage FittingPart(const BlockImage& image) {
    const int width = BlockWidth(image), height = BlockHeight(image);
    const int keepWidth = std::min<int>(width, Shared.TileWidth), keepHeight = std::min<int>(height, Shared.TileHeight);
    BlockImage part(static_cast<size_t>(BlockImageWords(keepWidth, keepHeight)), 0);
    part[0] = static_cast<int16_t>(keepWidth * 8);
    part[1] = static_cast<int16_t>(keepHeight);
    for (int y = 0; y < keepHeight; ++y)
        for (int x = 0; x < keepWidth; ++x)
            SetBlockByte(part, static_cast<size_t>(4 + y * keepWidth + x),
                         BlockByte(image, static_cast<size_t>(4 + y * width + x)));
    return part;
}

// An array-dump tile of any size: the words are the tile's block image, which must say the
// size the first line gives. It is a text tile, so one larger than the tile size keeps the part
// that fits and its number, as a KUDRA tile does.
Loaded ReadArrayDumpTile(const std::string& name, BlockImage& into) {
    TextTile tile;
    if (ReadArrayTile(name, tile, true) != ReadStatus::Ok) return Loaded::Unreadable;
    if (!ArrayWordsMatchSize(tile) || static_cast<int>(tile.Words.size()) < BlockImageWords(tile.Width, tile.Height)) {
        RaiseError(RunError::IllegalFunctionCall);
        return Loaded::Unreadable;
    }
    into = FitsTileSize(tile.Width, tile.Height) ? Trimmed(std::move(tile.Words)) : FittingPart(tile.Words);
    return Loaded::Tile;
}

// A KUDRA tile is drawn at the view's first cell and taken back as a whole cell, so a smaller
// tile keeps what the screen shows around it there. A larger one, of any size, keeps the part
// that fits the tile size and keeps its number; nothing beyond the cell is drawn.
Loaded ReadKudraTextTile(const std::string& name, BlockImage& into) {
    TextTile tile;
    if (ReadKudraTilePart(name, Shared.TileWidth, Shared.TileHeight, tile) != ReadStatus::Ok) return Loaded::Unreadable;
    for (int x = 0; x < tile.Width; ++x)
        for (int y = 0; y < tile.Height; ++y)
            PSet(ViewOrigin + x, ViewOrigin + y, tile.Colours[static_cast<size_t>(x) * tile.Height + y] & 0xFF);
    into.assign(static_cast<size_t>(BlockImageWords(Shared.TileWidth, Shared.TileHeight)), 0);
    GetBlock(ViewOrigin, ViewOrigin, ViewOrigin + Shared.TileWidth - 1, ViewOrigin + Shared.TileHeight - 1, into);
    return Loaded::Tile;
}

Loaded ReadMapTile(const std::string& name, BlockImage& into) {
    // A file larger than the suite reads whole is no tile of any form: it takes no number, as a
    // tile larger than the tile size takes none, and the rest load.
    if (FileSize(name) > static_cast<long>(MaxWholeFileBytes)) return Loaded::Skipped;
    switch (RecogniseTile(name)) {
        case TileForm::BlockSave: return ReadBlockSaveTile(name, into);
        case TileForm::ArrayDump: return ReadArrayDumpTile(name, into);
        case TileForm::Kudra: return ReadKudraTextTile(name, into);
        case TileForm::TileSet: return Loaded::Skipped;
        case TileForm::Unreadable: break;
    }
    return Loaded::Unreadable;
}

}  // namespace

bool LoadTileSet(const std::string& mask) {
    const std::vector<std::string> names = ListFilesLowerOrder(CurrentDirectory(), mask);
    Shared.StatusFlag = 0;
    Shared.ErrorCode = "NoTile";
    Map.TileSet.assign(1, BlankTile());
    Map.TileCount = 0;
    if (names.empty()) {
        ErrorBox();
        return false;
    }
    for (const std::string& name : names) {
        BlockImage image;
        switch (ReadMapTile(name, image)) {
            case Loaded::Tile: Map.TileSet.push_back(std::move(image)); break;
            case Loaded::Unreadable: Map.TileSet.push_back(Map.TileSet[0]); break;
            case Loaded::Skipped: break;
        }
    }
    Map.TileCount = static_cast<int16_t>(Map.TileSet.size() - 1);
    BoxFill(ViewOrigin, ViewOrigin, Map.ViewRight - 1, Map.ViewBottom - 1, BlankColour);
    // An unreadable file has had its error box; it does not stop the editor.
    Shared.StatusFlag = 0;
    return true;
}

}  // namespace moxil
