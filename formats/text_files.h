// Map files, in text. Numbers are read
// across any mix of blanks, commas and line ends, so hand-edited files load too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/parsed.h"
#include "formats/read_status.h"

namespace moxil {

// A map may hold at most 32,768 cells (two bytes each in 64 KB).
constexpr long MaxMapCells = 32768;
// Whether a map of width x height is one a map file holds: at least 1 x 1, at most 32,768 cells.
bool MapSizeFits(long width, long height);

struct MapFile {
    int16_t Width = 0, Height = 0;
    // Width x Height tile numbers in file order, column by column: cell (x, y), x = 1..Width and
    // y = 1..Height, is at (x - 1) x Height + (y - 1).
    std::vector<int16_t> Cells;
};

// Line 1: the width printed with its sign position and a trailing blank, padded with blanks to
// column 14, then the height the same way (" 20" + 12 blanks + "12 " for 20 x 12); then one line
// per cell, printed the same way. A map whose size is below 1 x 1, above 32,768 cells or not
// matching its cells is an error and nothing is written.
// False (after the error) when nothing was written, or the writing failed and the old file stays.
bool SaveMapFile(const std::string& name, const MapFile& map);
// That text of a map of a size SaveMapFile takes.
std::string MapText(const MapFile& map);
// Ok, or Failed (after the error) for a missing file, too few numbers, a value that does not fit
// 16 bits, or a size below 1 x 1 or above 32,768 cells; `map` is changed only on Ok.
ReadStatus ReadMapFile(const std::string& name, MapFile& map);
Parsed<MapFile> ParseMapFile(ByteSpan bytes);

}  // namespace moxil
