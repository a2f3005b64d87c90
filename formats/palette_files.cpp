// Reading palette files in their three forms from their bytes, and writing the text form.
#include "formats/palette_files.h"

#include <algorithm>
#include <vector>

#include "formats/read_steps.h"
#include "platform/byte_reader.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil {
namespace {

using formats_detail::Bounded;

constexpr size_t BlockPaletteBytes = 1026;  // the buffer a block-save palette is loaded into
constexpr size_t BlockPaletteFileBytes = 7 + 0xFFFF;  // the container and the most data it holds
constexpr size_t WordPaletteBytes = 1536;   // 256 entries x 3 words
constexpr size_t TextPaletteBytes = 3 * 256 * TextFieldBytes;  // three numbers an entry, each with its room

Parsed<PaletteFile> Failing(PaletteFile read, Reason why) { return {ReadStatus::Failed, std::move(read), std::move(why)}; }

Parsed<PaletteFile> ParseBlockPalette(ByteSpan bytes, PaletteFile palette) {
    // The data goes into a fixed buffer; bytes beyond it are ignored, and entries beyond the
    // data read the buffer's zeros.
    std::vector<uint8_t> data;
    if (const auto error = ParseBlockSave(Bounded(bytes, BlockPaletteFileBytes), 0xFFFF, data))
        return Failing(palette, {*error, "not a block-save file of a length it holds"});
    std::array<uint8_t, BlockPaletteBytes> buffer{};
    std::copy_n(data.begin(), std::min(data.size(), buffer.size()), buffer.begin());
    for (size_t c = 0; c < 256; ++c) palette.Entries[c] = {buffer[4 * c], buffer[4 * c + 1], buffer[4 * c + 2]};
    palette.Count = 256;
    return Parsed<PaletteFile>::Of(palette);
}

Parsed<PaletteFile> ParseWordPalette(ByteSpan bytes, PaletteFile palette) {
    ByteReader file(bytes);
    for (size_t c = 0; c < 256; ++c) {
        const long at = 1 + 6 * static_cast<long>(c);
        palette.Entries[c] = {file.GetWord(at), file.GetWord(at + 2), file.GetWord(at + 4)};
    }
    palette.Count = 256;
    return Parsed<PaletteFile>::Of(palette);
}

Parsed<PaletteFile> ParseTextPalette(ByteSpan bytes, PaletteFile palette) {
    ByteReader file(Bounded(bytes, TextPaletteBytes));
    for (int c = 255; c >= 0 && !file.Eof(); --c) {
        // One line is one input statement: its first failing number ends it, with one error.
        std::array<int16_t, 3> rgb{};
        for (int16_t& value : rgb) {
            value = file.InputInt16();
            if (file.Failed()) return Failing(palette, ReadFailure(file));
        }
        palette.Entries[static_cast<size_t>(c)] = rgb;
        palette.Count = 256 - c;
    }
    return Parsed<PaletteFile>::Of(palette);
}

}  // namespace

Parsed<PaletteFile> ParsePaletteFile(ByteSpan bytes) {
    PaletteFile palette;
    if (!bytes.empty() && bytes[0] == 253) {
        palette.Form = PaletteForm::BlockSave;
        return ParseBlockPalette(bytes, palette);
    }
    if (bytes.size() == WordPaletteBytes) {
        palette.Form = PaletteForm::Words;
        return ParseWordPalette(bytes, palette);
    }
    return ParseTextPalette(bytes, palette);
}

ReadStatus ReadPaletteFile(const std::string& name, PaletteFile& palette, const std::function<void(int entry)>& entryRead) {
    palette = PaletteFile{};
    // Read as far as the largest form is read; a file longer than that is neither of the binary
    // forms' length.
    BasicFile file;
    if (!formats_detail::OpenExistingBinary(file, name, BlockPaletteFileBytes)) return ReadStatus::Failed;
    Parsed<PaletteFile> read = ParsePaletteFile(file.HeldBytes());
    file.Close();
    palette = std::move(read.Value);
    // Each entry read is told of in file order before the error of the one that failed.
    if (entryRead) {
        for (int i = 0; i < palette.Count; ++i) entryRead(palette.Form == PaletteForm::Text ? 255 - i : i);
    }
    if (read.Status == ReadStatus::Failed) RaiseError(read.Why.Error);
    return read.Status;
}

std::string PaletteText(const DacPalette& palette) {
    std::string text;
    for (int entry = 255; entry >= 0; --entry) {
        const Rgb6& colour = palette[static_cast<size_t>(entry)];
        text += std::to_string(colour.R) + "," + std::to_string(colour.G) + "," + std::to_string(colour.B) + "\r\n";
    }
    return text;
}

bool SavePaletteText(const std::string& name, const DacPalette& palette) {
    return formats_detail::WriteWholeFile(name, PaletteText(palette));
}

}  // namespace moxil
