// Palette files in the three forms the suite meets, read into entry values, and the text form
// the suite saves. Nothing here touches the display: the shell puts what was read on the DAC.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "formats/parsed.h"
#include "formats/read_status.h"
#include "platform/png.h"

namespace moxil {

using PaletteCopy = std::array<std::array<int16_t, 3>, 256>;  // red, green, blue of each entry

// The form is told by the file itself:
// - first byte 253: a block-save file whose data holds four bytes an entry (red, green, blue,
//   unused); entries beyond the data are zero. It is meant for the display only;
// - exactly 1,536 bytes: 256 x 3 little-endian 16-bit values;
// - otherwise text, one "r,g,b" line an entry, entry 255 first: a short file gives only the top
//   entries, and a text of more than 256 entries stops after entry 0.
enum class PaletteForm { BlockSave, Words, Text };

struct PaletteFile {
    PaletteForm Form = PaletteForm::Text;
    // How many entries were read, in file order: entries 0 .. Count - 1 for the block-save and
    // word forms, 255 down to 256 - Count for text.
    int Count = 0;
    PaletteCopy Entries{};
};

// Ok once the file was read to its end. Failed (after the error) when it could not be opened or a
// value failed: Count then gives the entries read before the failing one. `entryRead` is told of
// each entry as soon as it is read, before the next is tried, so that a caller can show each
// entry at once and a failure's error box comes up over the entries read so far.
ReadStatus ReadPaletteFile(const std::string& name, PaletteFile& palette,
                           const std::function<void(int entry)>& entryRead = {});
// The same of a file's bytes: on a reason, Value still holds the form and the entries read.
Parsed<PaletteFile> ParsePaletteFile(ByteSpan bytes);

// The palette as text: 256 lines "r,g,b" (no blanks), entry 255 first, CR LF after each. False
// (after the error) when it could not be written; the old file then stays.
bool SavePaletteText(const std::string& name, const DacPalette& palette);
std::string PaletteText(const DacPalette& palette);

}  // namespace moxil
