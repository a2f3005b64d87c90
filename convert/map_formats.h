// Maps: the suite's .map through its own reader and writer, CSV, and Tiled's TMX (CSV layer
// data) and JSON maps. Cells stay the map editor's tile numbers; in Tiled's formats tile n is
// the n-th tile of one tileset (firstgid 1), so tile 0, the blank tile, is Tiled's first tile.
#pragma once
#include <string>
#include <vector>

#include "formats/text_files.h"

namespace moxil::convert {

MapFile ReadSuiteMap(const std::string& path);
void WriteSuiteMap(const std::string& path, const MapFile& map);

// One line per map row, the cells of the row separated by commas, CR LF after each line.
std::string CsvText(const MapFile& map);
MapFile ParseCsv(const std::string& text, const std::string& path);

// The tileset image a Tiled map refers to, laid out as the converter's sheets are.
struct TiledTileset {
    std::string Image;  // the image's name, beside the map
    int TileSize = 16, Count = 1, Columns = 1, ImageWidth = 16, ImageHeight = 16;
};

std::string TmxText(const MapFile& map, const TiledTileset& tileset, const std::string& path);
// The Tiled readers add to `notes` what the result line should say: layers left out, empty tile
// layers skipped, a grid that is not square.
MapFile ParseTmx(const std::string& text, const std::string& path, std::vector<std::string>* notes = nullptr);
std::string TiledJsonText(const MapFile& map, const TiledTileset& tileset, const std::string& path);
MapFile ParseTiledJson(const std::string& text, const std::string& path, std::vector<std::string>* notes = nullptr);

// Shared by the readers: refuses a size below 1 x 1 or above 32,768 cells.
void CheckMapSize(long long width, long long height, const std::string& path);
// A map from cells given row by row (y, then x), with the suite's limits.
MapFile MapFromRows(long width, long height, const std::vector<long>& rows, const std::string& path);
// The cell at column x and row y, both from 0.
inline int16_t CellAt(const MapFile& map, int x, int y) { return map.Cells[static_cast<size_t>(x * map.Height + y)]; }

}  // namespace moxil::convert
