// Recognising tile files and reading the text and tile-set forms.
#include "formats/tile_files.h"

#include <algorithm>
#include <string_view>

#include "formats/block_files.h"
#include "formats/read_steps.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace moxil {
namespace {

using formats_detail::FailWatch;
using formats_detail::OpenExistingBinary;
using formats_detail::ReadInt16;

constexpr uint8_t BlockSaveMark = 253;
constexpr uint8_t EndOfText = 26;

// The numbers of a text held in memory, split into fields as text input splits them (blanks,
// commas and line ends; a quoted field is worth 0), for the probe that must not raise errors.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : Text(text) {}

    bool Next(double& value) {
        while (At(' ') || At('\t') || At('\r') || At('\n')) ++Pos;
        if (Pos >= Text.size() || static_cast<uint8_t>(Text[Pos]) == EndOfText) return false;
        std::string_view field;
        if (At('"')) {
            const size_t close = Text.find('"', Pos + 1);
            Pos = close == std::string_view::npos ? Text.size() : close + 1;
        } else {
            const size_t start = Pos;
            while (Pos < Text.size() && !At(',') && !At(' ') && !At('\t') && !At('\r') && !At('\n')) ++Pos;
            field = Text.substr(start, Pos - start);
        }
        while (At(' ') || At('\t')) ++Pos;
        if (At(',') || At('\n')) {
            ++Pos;
        } else if (At('\r')) {
            ++Pos;
            if (At('\n')) ++Pos;
        }
        value = Val(field);
        return true;
    }

private:
    bool At(char c) const { return Pos < Text.size() && Text[Pos] == c; }

    std::string_view Text;
    size_t Pos = 0;
};

// The first `count` bytes of a file, fewer when it is shorter; false when it cannot be opened.
bool LeadingBytes(const std::string& name, uint8_t* bytes, long count, long& got) {
    BasicFile file;
    if (!OpenExistingBinary(file, name, static_cast<size_t>(count))) return false;
    got = std::min(count, file.Length());
    if (got > 0) file.Get(1, bytes, static_cast<size_t>(got));
    file.Close();
    return true;
}

// Width, height and the count of a text tile, with the limits both text forms share; `capped`
// refuses sides above 61 as TooBig.
ReadStatus ReadTextHeader(BasicFile& file, TextTile& tile, bool capped = true) {
    if (!ReadInt16(file, tile.Width) || !ReadInt16(file, tile.Height) || !ReadInt16(file, tile.Count))
        return ReadStatus::Failed;
    if (capped && (tile.Width > MaxTextTileSide || tile.Height > MaxTextTileSide)) return ReadStatus::TooBig;
    if (tile.Width < 1 || tile.Height < 1) {
        RaiseError(RunError::IllegalFunctionCall);
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

// The colours of a KUDRA tile after its header, column by column. Only the first `keepWidth`
// columns are read, and of each only its first `keepHeight` colours are kept; the tile's size
// becomes that of the part kept.
ReadStatus ReadKudraColumns(BasicFile& file, int keepWidth, int keepHeight, TextTile& tile) {
    const int width = std::min<int>(tile.Width, keepWidth), height = std::min<int>(tile.Height, keepHeight);
    tile.Colours.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < tile.Height; ++y) {
            int16_t colour = 0;
            if (!ReadInt16(file, colour)) return ReadStatus::Failed;
            if (y < height) tile.Colours[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = colour;
        }
    }
    tile.Width = static_cast<int16_t>(width);
    tile.Height = static_cast<int16_t>(height);
    return ReadStatus::Ok;
}

ReadStatus ReadKudra(const std::string& name, bool capped, int keepWidth, int keepHeight, TextTile& tile) {
    BasicFile file;
    // The part of a tile of any size lies in its first keepWidth columns of at most 32,768
    // numbers each, read no further than the suite reads any file.
    const size_t partBytes = std::min(MaxWholeFileBytes, (3 + static_cast<size_t>(std::max(keepWidth, 0)) * 32768) * TextFieldBytes);
    if (!file.Open(name, FileMode::Input, capped ? MaxTextTileBytes : partBytes)) return ReadStatus::Failed;
    TextTile read;
    const ReadStatus header = ReadTextHeader(file, read, capped);
    if (header != ReadStatus::Ok) return header;
    if (ReadKudraColumns(file, keepWidth, keepHeight, read) != ReadStatus::Ok) return ReadStatus::Failed;
    file.Close();
    tile = std::move(read);
    return ReadStatus::Ok;
}

}  // namespace

int16_t IsArrayText(const std::string& name) {
    BasicFile file;
    if (!file.Open(name, FileMode::Input, MaxTextTileBytes)) return 0;
    // Line ends all separate numbers alike, so the lines joined by one of them are the same text.
    std::string text;
    while (!file.Eof()) text += file.LineInput() + '\n';
    file.Close();
    NumberScanner numbers(text);
    double width = 0, height = 0, count = 0, value = 0;
    if (!numbers.Next(width) || !numbers.Next(height) || !numbers.Next(count)) return 0;
    for (double i = 0; i < count && numbers.Next(value); ++i)
        if (value > 256) return 1;
    return 0;
}

TileForm RecogniseTile(const std::string& name) {
    uint8_t lead[2] = {0, 0};
    long got = 0;
    if (!LeadingBytes(name, lead, 2, got)) return TileForm::Unreadable;
    if (got >= 1 && lead[0] == BlockSaveMark) return TileForm::BlockSave;
    if (IsArrayText(name)) return TileForm::ArrayDump;
    if (got == 2 && (lead[0] | (lead[1] << 8)) == TileSetLastIndex) return TileForm::TileSet;
    return TileForm::Kudra;
}

bool ArrayWordsMatchSize(const TextTile& tile) {
    return tile.Words.size() >= 2 && tile.Words[0] == tile.Width * 8 && BlockHeight(tile.Words) == tile.Height;
}

ReadStatus ReadArrayTile(const std::string& name, TextTile& tile, bool anySize) {
    BasicFile file;
    if (!file.Open(name, FileMode::Input, anySize ? MaxAnyArrayTileBytes : MaxTextTileBytes)) return ReadStatus::Failed;
    TextTile read;
    const ReadStatus header = ReadTextHeader(file, read, !anySize);
    if (header != ReadStatus::Ok) return header;
    if (read.Count < 0 || (!anySize && read.Count >= MaxArrayTileWords)) {
        RaiseError(RunError::SubscriptOutOfRange);
        return ReadStatus::Failed;
    }
    read.Words.assign(static_cast<size_t>(read.Count) + 1, 0);
    for (int16_t& word : read.Words)
        if (!ReadInt16(file, word)) return ReadStatus::Failed;
    file.Close();
    tile = std::move(read);
    return ReadStatus::Ok;
}

ReadStatus ReadKudraTile(const std::string& name, TextTile& tile) {
    return ReadKudra(name, true, MaxTextTileSide, MaxTextTileSide, tile);
}

ReadStatus ReadKudraTilePart(const std::string& name, int keepWidth, int keepHeight, TextTile& tile) {
    return ReadKudra(name, false, keepWidth, keepHeight, tile);
}

ReadStatus ReadTileSet(const std::string& name, TileSet& set) {
    BasicFile file;
    if (!OpenExistingBinary(file, name)) return ReadStatus::Failed;
    const FailWatch watch;
    if (file.Length() < 6) {
        RaiseError(RunError::InputPastEnd);
        return ReadStatus::Failed;
    }
    TileSet read;
    read.Last = file.GetWord(1);
    read.Width = file.GetWord();
    read.Size = file.GetWord();
    if (read.Size > MaxTileSetSide) return ReadStatus::TooBig;
    if (read.Last != TileSetLastIndex || read.Size < 1) {
        RaiseError(RunError::IllegalFunctionCall);
        return ReadStatus::Failed;
    }
    const size_t words = static_cast<size_t>(read.Last + 1) * static_cast<size_t>(read.Size * read.Size);
    // Every pixel is one word after the three header words; a short file is refused before any
    // image is read rather than failing once for each missing pixel.
    if (static_cast<size_t>(file.Length()) < 6 + 2 * words) {
        RaiseError(RunError::InputPastEnd);
        return ReadStatus::Failed;
    }
    std::vector<uint8_t> bytes(2 * words);
    file.Get(7, bytes.data(), bytes.size());
    file.Close();
    if (watch.Failed()) return ReadStatus::Failed;
    read.Pixels.resize(words);
    for (size_t i = 0; i < words; ++i)
        read.Pixels[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    set = std::move(read);
    return ReadStatus::Ok;
}

}  // namespace moxil
