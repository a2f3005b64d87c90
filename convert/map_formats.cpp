// The suite's map files and CSV.
#include "convert/map_formats.h"

#include <cstdlib>

#include "convert/refusal.h"
#include "platform/errors.h"

namespace moxil::convert {

// Moves maps between the suite's own file form, CSV text and a MapFile in memory. The suite's form
// is left to ReadMapFile and SaveMapFile, whose outcome goes through CheckRead or CheckWrite.
// ParseCsv collects cells row by row and hands them to MapFromRows, which checks size, cell count
// and range before it stores them column by column. CsvText walks that column order back into rows
// through CellAt. Code after a Refuse call relies on it not returning.
MapFile ReadSuiteMap(const std::string& path) {
    MapFile map;
    CheckRead(ReadMapFile(path, map), path, "map");
    return map;
}

void WriteSuiteMap(const std::string& path, const MapFile& map) {
    CheckWrite(SaveMapFile(path, map), path, "map");
}

void CheckMapSize(long long width, long long height, const std::string& path) {
    // Each side is bounded before the two are multiplied, so huge values from a file cannot
    // overflow the product. A 200 x 200 map passes here and is refused below for its 40,000 cells.
    const bool sidesFit = width >= 1 && height >= 1 && width <= MaxMapCells && height <= MaxMapCells;
    if (sidesFit && width * height <= MaxMapCells) return;
    // Sides beyond 65,535 either way are not quoted; the message then speaks only of the size.
    const bool sayable = std::llabs(width) <= 0xFFFF && std::llabs(height) <= 0xFFFF;
    Refuse(path, (sayable ? "a " + std::to_string(width) + " x " + std::to_string(height) + " map is"
                          : std::string("its map size is")) +
                     " outside what the map editor holds (1 x 1 up to 32,768 cells)");
}

MapFile MapFromRows(long width, long height, const std::vector<long>& rows, const std::string& path) {
    CheckMapSize(width, height, path);
    // The size check above comes first, so the product is positive and small when it is cast.
    if (rows.size() != static_cast<size_t>(width * height))
        Refuse(path, "gives " + std::to_string(rows.size()) + " cells for a " + std::to_string(width) + " x " +
                         std::to_string(height) + " map");
    MapFile map;
    map.Width = static_cast<int16_t>(width);
    map.Height = static_cast<int16_t>(height);
    map.Cells.resize(rows.size());
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x) {
            const long cell = rows[static_cast<size_t>(y * width + x)];
            if (cell < -32768 || cell > 32767)
                Refuse(path, "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " + std::to_string(cell) +
                                 ", outside the map editor's tile numbers");
            // Input runs along rows, storage down columns. In a map 3 wide and 2 high, cell (1, 0)
            // comes from rows[1] and goes to Cells[2].
            map.Cells[static_cast<size_t>(x * height + y)] = static_cast<int16_t>(cell);
        }
    return map;
}

std::string CsvText(const MapFile& map) {
    std::string text;
    for (int y = 0; y < map.Height; ++y) {
        for (int x = 0; x < map.Width; ++x) text += (x ? "," : "") + std::to_string(CellAt(map, x, y));
        text += "\r\n";
    }
    return text;
}

MapFile ParseCsv(const std::string& text, const std::string& path) {
    std::vector<long> rows;
    long width = 0, height = 0, inRow = 0;
    size_t at = 0, line = 1;
    const auto endRow = [&] {
        // The first row sets the width, and every later row must match it.
        if (height > 0 && inRow != width)
            Refuse(path, "line " + std::to_string(line) + " has " + std::to_string(inRow) + " cells, the first line " +
                             std::to_string(width));
        width = inRow;
        ++height;
        inRow = 0;
    };
    while (at < text.size()) {
        if (text[at] == '\r' || text[at] == '\n') {
            // CR LF is taken as one line end, which keeps the line numbers in messages right; a
            // lone CR or LF also ends a line.
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
            ++at;
            // A blank line adds no row but still counts as a line.
            if (inRow > 0) endRow();
            ++line;
            continue;
        }
        // One field: optional blanks, a whole number, optional blanks, then a comma or the line end.
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        const char* start = text.c_str() + at;
        char* end = nullptr;
        // A number too long for a long comes back as its limit, which MapFromRows then refuses as
        // out of range.
        const long value = std::strtol(start, &end, 10);
        // strtol skips white space, line ends included, and accepts a plus sign. Testing the first
        // character stops a cell from being taken from the next line, and refuses "+5".
        if (end == start || (*start != '-' && (*start < '0' || *start > '9')))
            Refuse(path, "line " + std::to_string(line) + " holds a cell that is not a whole number");
        at += static_cast<size_t>(end - start);
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        if (at < text.size() && text[at] == ',') {
            ++at;
            if (at >= text.size() || text[at] == '\r' || text[at] == '\n')
                Refuse(path, "line " + std::to_string(line) + " ends with an empty cell");
        } else if (at < text.size() && text[at] != '\r' && text[at] != '\n') {
            Refuse(path, "line " + std::to_string(line) + " holds a cell that is not a whole number");
        }
        rows.push_back(value);
        ++inRow;
        // Checked as cells arrive, so an oversized file is refused before it is read to its end.
        if (static_cast<long>(rows.size()) > MaxMapCells) Refuse(path, "holds more than 32,768 cells");
    }
    // The last row may lack a line end.
    if (inRow > 0) endRow();
    if (height == 0) Refuse(path, "holds no cells");
    return MapFromRows(width, height, rows, path);
}

}  // namespace moxil::convert
