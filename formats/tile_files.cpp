// Recognising tile files and reading the text and tile-set forms: parsers of the bytes, and the
// readers by name that open the file as far as its form needs.
#include "formats/tile_files.h"

#include <algorithm>

#include "formats/block_files.h"
#include "formats/read_steps.h"
#include "platform/byte_reader.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil {
namespace {

using formats_detail::Bounded;
using formats_detail::Deliver;
using formats_detail::OpenExistingBinary;

constexpr uint8_t BlockSaveMark = 253;

const Reason NoSide{RunError::IllegalFunctionCall, "the tile's width or height is below 1"};

// Width, height and the count of a text tile, with the limits both text forms share; `capped`
// refuses sides above 61 as TooBig.
Parsed<TextTile> ReadTextHeader(ByteReader& file, bool capped) {
    TextTile tile;
    tile.Width = file.InputInt16();
    if (!file.Failed()) tile.Height = file.InputInt16();
    if (!file.Failed()) tile.Count = file.InputInt16();
    if (file.Failed()) return Parsed<TextTile>::Refused(ReadFailure(file));
    if (capped && (tile.Width > MaxTextTileSide || tile.Height > MaxTextTileSide)) return Parsed<TextTile>::TooBig();
    if (tile.Width < 1 || tile.Height < 1) return Parsed<TextTile>::Refused(NoSide);
    return Parsed<TextTile>::Of(std::move(tile));
}

// The colours of a KUDRA tile after its header, column by column. Only the first `keepWidth`
// columns are read, and of each only its first `keepHeight` colours are kept; the tile's size
// becomes that of the part kept.
bool ReadKudraColumns(ByteReader& file, int keepWidth, int keepHeight, TextTile& tile) {
    const int width = std::min<int>(tile.Width, keepWidth), height = std::min<int>(tile.Height, keepHeight);
    tile.Colours.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < tile.Height; ++y) {
            const int16_t colour = file.InputInt16();
            if (file.Failed()) return false;
            if (y < height) tile.Colours[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = colour;
        }
    }
    tile.Width = static_cast<int16_t>(width);
    tile.Height = static_cast<int16_t>(height);
    return true;
}

// The part of a tile of any size lies in its first keepWidth columns of at most 32,768 numbers
// each, read no further than the suite reads any file.
size_t KudraPartBytes(int keepWidth) {
    return std::min(MaxWholeFileBytes, (3 + static_cast<size_t>(std::max(keepWidth, 0)) * 32768) * TextFieldBytes);
}

Parsed<TextTile> ParseKudra(ByteSpan bytes, bool capped, int keepWidth, int keepHeight) {
    ByteReader file(Bounded(bytes, capped ? MaxTextTileBytes : KudraPartBytes(keepWidth)));
    Parsed<TextTile> read = ReadTextHeader(file, capped);
    if (!read.Ok()) return read;
    if (!ReadKudraColumns(file, keepWidth, keepHeight, read.Value)) return Parsed<TextTile>::Refused(ReadFailure(file));
    return read;
}

// Opens a text tile for reading as far as its form is read, and parses what was read.
template <typename Parse>
ReadStatus ReadText(const std::string& name, size_t readLimit, TextTile& tile, Parse parse) {
    BasicFile file;
    if (!file.Open(name, FileMode::Input, readLimit)) return ReadStatus::Failed;
    return Deliver(parse(file.HeldBytes()), tile);
}

}  // namespace

int16_t IsArrayText(ByteSpan bytes) {
    // Line ends all separate numbers alike, so the lines joined by one of them are the same text;
    // the lines end at the first that begins with the end-of-text byte.
    ByteReader lines(Bounded(bytes, MaxTextTileBytes));
    std::string text;
    while (!lines.Eof()) text += lines.LineInput() + '\n';
    ByteReader numbers({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    numbers.InputNumber();  // the width
    numbers.InputNumber();  // the height
    const double count = numbers.InputNumber();
    for (double i = 0; i < count && !numbers.Failed(); ++i)
        if (numbers.InputNumber() > 256 && !numbers.Failed()) return 1;
    return 0;
}

int16_t IsArrayText(const std::string& name) {
    BasicFile file;
    if (!file.Open(name, FileMode::Input, MaxTextTileBytes)) return 0;
    return IsArrayText(file.HeldBytes());
}

TileForm RecogniseTile(ByteSpan bytes) {
    if (!bytes.empty() && bytes[0] == BlockSaveMark) return TileForm::BlockSave;
    if (IsArrayText(bytes)) return TileForm::ArrayDump;
    if (bytes.size() >= 2 && (bytes[0] | (bytes[1] << 8)) == TileSetLastIndex) return TileForm::TileSet;
    return TileForm::Kudra;
}

TileForm RecogniseTile(const std::string& name) {
    // The leading bytes tell the form, and the array-dump check reads no more than a text tile.
    BasicFile file;
    if (!OpenExistingBinary(file, name, MaxTextTileBytes)) return TileForm::Unreadable;
    return RecogniseTile(file.HeldBytes());
}

bool ArrayWordsMatchSize(const TextTile& tile) {
    return tile.Words.size() >= 2 && tile.Words[0] == tile.Width * 8 && BlockHeight(tile.Words) == tile.Height;
}

Parsed<TextTile> ParseArrayTile(ByteSpan bytes, bool anySize) {
    ByteReader file(Bounded(bytes, anySize ? MaxAnyArrayTileBytes : MaxTextTileBytes));
    Parsed<TextTile> read = ReadTextHeader(file, !anySize);
    if (!read.Ok()) return read;
    TextTile& tile = read.Value;
    if (tile.Count < 0 || (!anySize && tile.Count >= MaxArrayTileWords))
        return Parsed<TextTile>::Refused({RunError::SubscriptOutOfRange, "the tile's word count is out of range"});
    tile.Words.assign(static_cast<size_t>(tile.Count) + 1, 0);
    for (int16_t& word : tile.Words) {
        word = file.InputInt16();
        if (file.Failed()) return Parsed<TextTile>::Refused(ReadFailure(file));
    }
    return read;
}

ReadStatus ReadArrayTile(const std::string& name, TextTile& tile, bool anySize) {
    return ReadText(name, anySize ? MaxAnyArrayTileBytes : MaxTextTileBytes, tile,
                    [&](ByteSpan bytes) { return ParseArrayTile(bytes, anySize); });
}

Parsed<TextTile> ParseKudraTile(ByteSpan bytes) { return ParseKudra(bytes, true, MaxTextTileSide, MaxTextTileSide); }

ReadStatus ReadKudraTile(const std::string& name, TextTile& tile) {
    return ReadText(name, MaxTextTileBytes, tile, [](ByteSpan bytes) { return ParseKudraTile(bytes); });
}

Parsed<TextTile> ParseKudraTilePart(ByteSpan bytes, int keepWidth, int keepHeight) {
    return ParseKudra(bytes, false, keepWidth, keepHeight);
}

ReadStatus ReadKudraTilePart(const std::string& name, int keepWidth, int keepHeight, TextTile& tile) {
    return ReadText(name, KudraPartBytes(keepWidth), tile,
                    [&](ByteSpan bytes) { return ParseKudraTilePart(bytes, keepWidth, keepHeight); });
}

Parsed<TileSet> ParseTileSet(ByteSpan bytes) {
    const Reason tooShort{RunError::InputPastEnd, "the file is too short for its images"};
    if (bytes.size() < 6) return Parsed<TileSet>::Refused(tooShort);
    ByteReader file(bytes);
    TileSet read;
    read.Last = file.GetWord(1);
    read.Width = file.GetWord();
    read.Size = file.GetWord();
    if (read.Size > MaxTileSetSide) return Parsed<TileSet>::TooBig();
    if (read.Last != TileSetLastIndex || read.Size < 1)
        return Parsed<TileSet>::Refused({RunError::IllegalFunctionCall, "not a tile set of 70 images of 1 pixel or more"});
    const size_t words = static_cast<size_t>(read.Last + 1) * static_cast<size_t>(read.Size * read.Size);
    // Every pixel is one word after the three header words; a short file is refused before any
    // image is read rather than failing once for each missing pixel.
    if (bytes.size() < 6 + 2 * words) return Parsed<TileSet>::Refused(tooShort);
    read.Pixels.resize(words);
    for (size_t i = 0; i < words; ++i)
        read.Pixels[i] = static_cast<int16_t>(bytes[6 + 2 * i] | (bytes[6 + 2 * i + 1] << 8));
    return Parsed<TileSet>::Of(std::move(read));
}

ReadStatus ReadTileSet(const std::string& name, TileSet& set) {
    BasicFile file;
    if (!OpenExistingBinary(file, name)) return ReadStatus::Failed;
    return Deliver(ParseTileSet(file.HeldBytes()), set);
}

}  // namespace moxil
