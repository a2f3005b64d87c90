// Map files: the parser of their bytes and the writer of their text, and the two by name.
#include "formats/text_files.h"

#include "formats/read_steps.h"
#include "platform/byte_reader.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace moxil {
namespace {


// The text writer's print zones are 14 columns wide: the number after the first zone starts in
// column 15.
constexpr size_t PrintZone = 14;

}  // namespace

bool MapSizeFits(long width, long height) { return width >= 1 && height >= 1 && width * height <= MaxMapCells; }

std::string MapText(const MapFile& map) {
    std::string first = PrintNumber(map.Width);
    if (first.size() < PrintZone) first.resize(PrintZone, ' ');
    std::string text = first + PrintNumber(map.Height) + "\r\n";
    for (const int16_t cell : map.Cells) text += PrintNumber(cell) + "\r\n";
    return text;
}

bool SaveMapFile(const std::string& name, const MapFile& map) {
    if (!MapSizeFits(map.Width, map.Height) ||
        map.Cells.size() != static_cast<size_t>(map.Width) * static_cast<size_t>(map.Height)) {
        RaiseError(RunError::SubscriptOutOfRange);
        return false;
    }
    return formats_detail::WriteWholeFile(name, MapText(map));
}

Parsed<MapFile> ParseMapFile(ByteSpan bytes) {
    // The two sizes and the most cells a map may have, each number with its room.
    ByteReader file(formats_detail::Bounded(bytes, (2 + MaxMapCells) * TextFieldBytes));
    MapFile read;
    read.Width = file.InputInt16();
    if (!file.Failed()) read.Height = file.InputInt16();
    if (file.Failed()) return Parsed<MapFile>::Refused(ReadFailure(file));
    // The grid is sized from these two numbers before any cell is read.
    if (!MapSizeFits(read.Width, read.Height))
        return Parsed<MapFile>::Refused({RunError::SubscriptOutOfRange, "the map is below 1 x 1 or above 32,768 cells"});
    read.Cells.assign(static_cast<size_t>(read.Width) * static_cast<size_t>(read.Height), 0);
    for (int16_t& cell : read.Cells) {
        cell = file.InputInt16();
        if (file.Failed()) return Parsed<MapFile>::Refused(ReadFailure(file));
    }
    return Parsed<MapFile>::Of(std::move(read));
}

ReadStatus ReadMapFile(const std::string& name, MapFile& map) {
    BasicFile file;
    if (!file.Open(name, FileMode::Input, (2 + MaxMapCells) * TextFieldBytes)) return ReadStatus::Failed;
    return formats_detail::Deliver(ParseMapFile(file.HeldBytes()), map);
}

}  // namespace moxil
