// Map files.
#include "formats/text_files.h"

#include "formats/read_steps.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace moxil {
namespace {

using formats_detail::FailWatch;
using formats_detail::ReadInt16;

// The text writer's print zones are 14 columns wide: the number after the first zone starts in
// column 15.
constexpr size_t PrintZone = 14;

}  // namespace

bool MapSizeFits(long width, long height) { return width >= 1 && height >= 1 && width * height <= MaxMapCells; }

bool SaveMapFile(const std::string& name, const MapFile& map) {
    if (!MapSizeFits(map.Width, map.Height) ||
        map.Cells.size() != static_cast<size_t>(map.Width) * static_cast<size_t>(map.Height)) {
        RaiseError(RunError::SubscriptOutOfRange);
        return false;
    }
    const FailWatch watch;
    BasicFile file;
    if (!file.Open(name, FileMode::Output)) return false;
    std::string first = PrintNumber(map.Width);
    if (first.size() < PrintZone) first.resize(PrintZone, ' ');
    file.Print(first + PrintNumber(map.Height));
    file.EndLine();
    for (const int16_t cell : map.Cells) {
        file.PrintNumber(cell);
        file.EndLine();
    }
    file.Close();
    return !watch.Failed();
}

ReadStatus ReadMapFile(const std::string& name, MapFile& map) {
    BasicFile file;
    // The two sizes and the most cells a map may have, each number with its room.
    if (!file.Open(name, FileMode::Input, (2 + MaxMapCells) * TextFieldBytes)) return ReadStatus::Failed;
    MapFile read;
    if (!ReadInt16(file, read.Width) || !ReadInt16(file, read.Height)) return ReadStatus::Failed;
    // The grid is sized from these two numbers before any cell is read.
    if (!MapSizeFits(read.Width, read.Height)) {
        RaiseError(RunError::SubscriptOutOfRange);
        return ReadStatus::Failed;
    }
    read.Cells.assign(static_cast<size_t>(read.Width) * static_cast<size_t>(read.Height), 0);
    for (int16_t& cell : read.Cells)
        if (!ReadInt16(file, cell)) return ReadStatus::Failed;
    file.Close();
    map = std::move(read);
    return ReadStatus::Ok;
}

}  // namespace moxil
