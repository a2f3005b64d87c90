// Reading palette files in their three forms, and writing the text form.
#include "formats/palette_files.h"

#include <algorithm>

#include "formats/read_steps.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil {
namespace {

using formats_detail::FailWatch;

constexpr size_t BlockPaletteBytes = 1026;  // the buffer a block-save palette is loaded into
constexpr long WordPaletteBytes = 1536;     // 256 entries x 3 words

using EntryRead = std::function<void(int)>;

void Tell(const EntryRead& entryRead, int entry) {
    if (entryRead) entryRead(entry);
}

ReadStatus ReadBlockPalette(const std::string& name, const FailWatch& watch, PaletteFile& palette,
                            const EntryRead& entryRead) {
    // The data goes into a fixed buffer; bytes beyond it are ignored, and entries beyond the
    // data read the buffer's zeros.
    const std::vector<uint8_t> data = BlockLoad(name, 0xFFFF);
    if (watch.Failed()) return ReadStatus::Failed;
    std::array<uint8_t, BlockPaletteBytes> buffer{};
    std::copy_n(data.begin(), std::min(data.size(), buffer.size()), buffer.begin());
    for (size_t c = 0; c < 256; ++c) {
        palette.Entries[c] = {buffer[4 * c], buffer[4 * c + 1], buffer[4 * c + 2]};
        palette.Count = static_cast<int>(c) + 1;
        Tell(entryRead, static_cast<int>(c));
    }
    return ReadStatus::Ok;
}

ReadStatus ReadWordPalette(BasicFile& file, const FailWatch& watch, PaletteFile& palette, const EntryRead& entryRead) {
    for (int c = 0; c < 256; ++c) {
        const long at = 1 + 6L * c;
        const int16_t r = file.GetWord(at), g = file.GetWord(at + 2), b = file.GetWord(at + 4);
        if (watch.Failed()) return ReadStatus::Failed;
        palette.Entries[static_cast<size_t>(c)] = {r, g, b};
        palette.Count = c + 1;
        Tell(entryRead, c);
    }
    return ReadStatus::Ok;
}

ReadStatus ReadTextPalette(const std::string& name, const FailWatch& watch, PaletteFile& palette,
                           const EntryRead& entryRead) {
    BasicFile file;
    // Three numbers for each of the 256 entries, each with its room.
    if (!file.Open(name, FileMode::Input, 3 * 256 * TextFieldBytes)) return ReadStatus::Failed;
    for (int c = 255; c >= 0 && !file.Eof(); --c) {
        // One line is one input statement: its first failing number ends it, with one error.
        std::array<int16_t, 3> rgb{};
        for (int16_t& value : rgb) {
            value = file.InputInt16();
            if (watch.Failed()) return ReadStatus::Failed;
        }
        palette.Entries[static_cast<size_t>(c)] = rgb;
        palette.Count = 256 - c;
        Tell(entryRead, c);
    }
    file.Close();
    return ReadStatus::Ok;
}

}  // namespace

ReadStatus ReadPaletteFile(const std::string& name, PaletteFile& palette, const EntryRead& entryRead) {
    const FailWatch watch;
    palette = PaletteFile{};
    // Opened for reading first: binary access would create a missing file.
    BasicFile file;
    if (!file.Open(name, FileMode::Input, 0)) return ReadStatus::Failed;
    file.Close();
    // The first byte tells the form; a word palette is read whole from here.
    if (!file.Open(name, FileMode::Binary, WordPaletteBytes)) return ReadStatus::Failed;
    const long length = file.Length();
    const int first = length > 0 ? file.GetByte(1) : -1;
    if (first == 253) {
        file.Close();
        palette.Form = PaletteForm::BlockSave;
        return ReadBlockPalette(name, watch, palette, entryRead);
    }
    if (length == WordPaletteBytes) {
        palette.Form = PaletteForm::Words;
        const ReadStatus status = ReadWordPalette(file, watch, palette, entryRead);
        file.Close();
        return status;
    }
    file.Close();
    palette.Form = PaletteForm::Text;
    return ReadTextPalette(name, watch, palette, entryRead);
}

bool SavePaletteText(const std::string& name, const DacPalette& palette) {
    const FailWatch watch;
    BasicFile file;
    if (!file.Open(name, FileMode::Output)) return false;
    for (int entry = 255; entry >= 0; --entry) {
        const Rgb6& colour = palette[static_cast<size_t>(entry)];
        file.Print(std::to_string(colour.R) + "," + std::to_string(colour.G) + "," + std::to_string(colour.B));
        file.EndLine();
    }
    file.Close();
    return !watch.Failed();
}

}  // namespace moxil
