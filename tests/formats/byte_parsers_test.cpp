// The parsers of the suite's files run on bytes in memory: for each family, bad inputs against
// the reason they are refused with (the error the readers by name raise and a line saying why),
// and the edges where a value still comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_fixture.h"
#include "formats/formats.h"
#include "platform/errors.h"

namespace moxil {
namespace {

using testing::BlockSaveBytes;
using testing::ImageBytes;
using testing::Word;

// Borrows the string's bytes without copying them. A temporary string lives to the end of the full
// expression, so Of may be passed straight to a parser, but the span must not be stored beyond it.
ByteSpan Of(const std::string& text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

struct BadInput {
    const char* What;
    std::string Bytes;
    RunError Error;
};

// Checks the status, the error and that some explanation is given, not its wording. EXPECT lets a
// loop go on to its remaining inputs after a mismatch.
template <typename T>
void ExpectRefused(const Parsed<T>& parsed, const BadInput& bad) {
    EXPECT_EQ(parsed.Status, ReadStatus::Failed) << bad.What;
    EXPECT_EQ(parsed.Why.Error, bad.Error) << bad.What;
    EXPECT_FALSE(parsed.Why.Text.empty()) << bad.What;
}

TEST(ByteParsersTest, TextTilesGiveTheFirstFailingReadsReason) {
    // 40000 is above 32,767 and overflows as it is read, while a width of 0 reads well and is
    // refused as a side. Byte 0x1a ends the text, so the colours after it do not count; its
    // literal is split because the digit behind it would otherwise join the hex escape.
    const std::vector<BadInput> bad = {
        {"empty", "", RunError::InputPastEnd},
        {"no count", "4 4\r\n", RunError::InputPastEnd},
        {"width beyond 16 bits", "40000 4 1\r\n", RunError::Overflow},
        {"no width", "0 4 1\r\n1\r\n", RunError::IllegalFunctionCall},
        {"negative height", "4 -2 1\r\n", RunError::IllegalFunctionCall},
        {"stops at end of text", "2 2 3\r\n1\r\n\x1a" "2\r\n3\r\n", RunError::InputPastEnd},
        {"colour beyond 16 bits", "1 2 1\r\n5\r\n99999\r\n", RunError::Overflow},
    };
    for (const BadInput& input : bad) ExpectRefused(ParseKudraTile(Of(input.Bytes)), input);

    // The third number is the highest index, not the number of words: 3 calls for four words and
    // three are given, and 3651 is one past the last index of a 3651-word buffer.
    const std::vector<BadInput> array = {
        {"negative count", "2 2 -1\r\n", RunError::SubscriptOutOfRange},
        {"count beyond the buffer", "2 2 3651\r\n", RunError::SubscriptOutOfRange},
        {"fewer words than counted", "2 2 3\r\n8,2,0\r\n", RunError::InputPastEnd},
    };
    for (const BadInput& input : array) ExpectRefused(ParseArrayTile(Of(input.Bytes)), input);
}

TEST(ByteParsersTest, TextTileSizesDecideBetweenTooBigAndAnySize) {
    // A side of 62 is answered with TooBig although no colour follows, so the size is judged
    // before the colours are read.
    EXPECT_EQ(ParseKudraTile(Of("62 1 62\r\n")).Status, ReadStatus::TooBig);
    EXPECT_EQ(ParseArrayTile(Of("1 62 3\r\n")).Status, ReadStatus::TooBig);
    // The second argument lifts the limit. 496 is 62 * 8, the width in bits, and highest index 1
    // means just the two words.
    const Parsed<TextTile> wide = ParseArrayTile(Of("62 1 1\r\n496 1\r\n"), true);
    ASSERT_TRUE(wide.Ok());
    EXPECT_EQ(wide.Value.Words, (BlockImage{496, 1}));
    // Only the part kept is read: the colours of the rest may be missing.
    const Parsed<TextTile> part = ParseKudraTilePart(Of("3 3 9\r\n11 12 13\r\n21 22 23\r\n"), 2, 1);
    ASSERT_TRUE(part.Ok());
    // Colours run down the columns: 11 12 13 is the first and 21 22 23 the second, so a part 2
    // wide and 1 high takes the top of each.
    EXPECT_EQ(part.Value.Colours, (std::vector<int16_t>{11, 21}));
}

TEST(ByteParsersTest, TileSetsAreRefusedBeforeAnyImageIsRead) {
    // Seventy one-pixel images take 140 bytes after the 6-byte header, so 139 zeros cut the last
    // pixel in half.
    const std::vector<BadInput> bad = {
        {"shorter than its header", Word(69) + Word(1), RunError::InputPastEnd},
        {"not 70 images", Word(68) + Word(1) + Word(1) + std::string(140, '\0'), RunError::IllegalFunctionCall},
        {"images of no pixels", Word(69) + Word(0) + Word(0), RunError::IllegalFunctionCall},
        {"one pixel short", Word(69) + Word(1) + Word(1) + std::string(139, '\0'), RunError::InputPastEnd},
    };
    for (const BadInput& input : bad) ExpectRefused(ParseTileSet(Of(input.Bytes)), input);
    EXPECT_EQ(ParseTileSet(Of(Word(69) + Word(36) + Word(36))).Status, ReadStatus::TooBig);
    // The 2 bytes of -5 and 138 zeros make the 140 needed; the negative value shows that pixels
    // are kept as signed words.
    const Parsed<TileSet> set = ParseTileSet(Of(Word(69) + Word(1) + Word(1) + Word(-5) + std::string(138, '\0')));
    ASSERT_TRUE(set.Ok());
    EXPECT_EQ(set.Value.Pixels.size(), 70u);
    EXPECT_EQ(set.Value.Pixels[0], -5);
}

TEST(ByteParsersTest, TileFormsAreToldFromTheBytesInTheirOrder) {
    EXPECT_EQ(RecogniseTile(Of("\xFD")), TileForm::BlockSave);
    EXPECT_EQ(RecogniseTile(Of("1 1 2\r\n8\r\n257\r\n")), TileForm::ArrayDump);
    // Telling the form takes less than parsing it: ParseTileSet refuses these same four bytes as
    // shorter than its header.
    EXPECT_EQ(RecogniseTile(Of(Word(69) + Word(1))), TileForm::TileSet);
    EXPECT_EQ(RecogniseTile(Of("1 1 2\r\n8\r\n256\r\n")), TileForm::Kudra);
    EXPECT_EQ(RecogniseTile(Of("")), TileForm::Kudra);
    // A line that opens with the end-of-text byte ends the text the check reads.
    EXPECT_EQ(RecogniseTile(Of("1 1 2\r\n\x1a 300\r\n")), TileForm::Kudra);
}

TEST(ByteParsersTest, BlockImagesNeedTheMarkAStatedLengthThatFitsAndAWholeImage) {
    // A wrong mark is BadFileMode; lengths that do not agree are IllegalFunctionCall. The buffer
    // passed below has 4 words, so 9 data bytes are one too many, and 16 bits by 2 rows is 4
    // pixels where 2 are given.
    const std::vector<BadInput> bad = {
        {"empty", "", RunError::BadFileMode},
        {"no mark", std::string("\xFC") + Word(0xA000) + Word(0) + Word(0), RunError::BadFileMode},
        {"header cut short", "\xFD\x00\xA0", RunError::BadFileMode},
        {"stated length beyond the file", BlockSaveBytes(Word(16) + Word(1), 20), RunError::IllegalFunctionCall},
        {"data beyond the buffer", BlockSaveBytes(std::string(9, '\0')), RunError::IllegalFunctionCall},
        {"no pixels", BlockSaveBytes(Word(0) + Word(1)), RunError::IllegalFunctionCall},
        {"pixels beyond the data", BlockSaveBytes(Word(16) + Word(2) + "ab"), RunError::IllegalFunctionCall},
    };
    for (const BadInput& input : bad) ExpectRefused(ParseBlockImage(Of(input.Bytes), BlockImage(4, 0)), input);
    // The words beyond the data keep their values, as a load into an array leaves them.
    const Parsed<BlockImage> loaded = ParseBlockImage(Of(BlockSaveBytes(Word(8) + Word(1) + "\x07")), {0, 0, 0, 9});
    ASSERT_TRUE(loaded.Ok());
    // Five data bytes fill two words and the low half of the third, whose high half keeps its 0.
    EXPECT_EQ(loaded.Value, (BlockImage{8, 1, 7, 9}));
}

TEST(ByteParsersTest, BlockWritersGiveWhatTheParsersRead) {
    // A width of 16 bits is 2 pixels; with 2 rows that makes 4 pixels, two to a word with the
    // lower byte first, and 8 bytes in all.
    const BlockImage tile = {16, 2, 0x0201, 0x0403};
    const std::vector<uint8_t> file = BlockImageFile(tile, 8 + TileFileExtra);
    EXPECT_EQ(file.size(), 7u + 8 + TileFileExtra);
    const Parsed<SizedTile> sized = ParseTileSize(Of(std::string(file.begin(), file.end())));
    ASSERT_TRUE(sized.Ok());
    EXPECT_EQ(sized.Value.Width, 2);
    EXPECT_EQ(sized.Value.Height, 2);
    EXPECT_EQ(sized.Value.Image[2], 0x0201);

    FontBitmap font{};
    font[0] = 1, font[731] = 2;
    const std::vector<uint8_t> fontFile = FontFile(font);
    EXPECT_EQ(ParseFontFile(Of(std::string(fontFile.begin(), fontFile.end()))).Value, font);
    // A short font file fills what it holds; the rest is zero.
    EXPECT_EQ(ParseFontFile(Of("\x01")).Value[0], 1);
    EXPECT_EQ(ParseFontFile(Of("\x01")).Value[1], 0);
}

TEST(ByteParsersTest, PicturesTakeAtMostTheirBuffers) {
    const BadInput screen{"beyond the screen", BlockSaveBytes(std::string(ScreenBytes + 1, '\0')),
                          RunError::IllegalFunctionCall};
    ExpectRefused(ParseScreenPicture(Of(screen.Bytes)), screen);
    EXPECT_EQ(ParseScreenPicture(Of(BlockSaveBytes("abc"))).Value, (std::vector<uint8_t>{'a', 'b', 'c'}));
    // The wallpaper uses its first 15 x 15 image whatever follows it.
    const Parsed<BlockImage> wallpaper =
        ParseWallpaperTile(Of(BlockSaveBytes(ImageBytes(15, 15, 3) + std::string(27, '\x09'))));
    ASSERT_TRUE(wallpaper.Ok());
    EXPECT_EQ(wallpaper.Value.size(), 115u);
    // The data is 229 bytes, as long as a right wallpaper image; only the height of 16 gives it
    // away, since 15 * 16 = 240 pixels exceed the 225 present.
    const BadInput small{"image larger than its data", BlockSaveBytes(Word(15 * 8) + Word(16) + std::string(225, '\0')),
                         RunError::IllegalFunctionCall};
    ExpectRefused(ParseWallpaperTile(Of(small.Bytes)), small);
}

TEST(ByteParsersTest, PalettesKeepTheEntriesReadBeforeTheirReason) {
    const std::vector<BadInput> bad = {
        {"a line short of its blue", "63,0,0\r\n1,2\r\n", RunError::InputPastEnd},
        {"a value beyond 16 bits", "63,0,0\r\n1,2,70000\r\n", RunError::Overflow},
        {"block-save data longer than the file", BlockSaveBytes("abcd", 8), RunError::IllegalFunctionCall},
    };
    for (const BadInput& input : bad) ExpectRefused(ParsePaletteFile(Of(input.Bytes)), input);
    const Parsed<PaletteFile> cut = ParsePaletteFile(Of("63,0,0\r\n1,2"));
    // The line without its blue is not counted, and the entry before it survives the failure. The
    // first line of the text goes to entry 255, not 0.
    EXPECT_EQ(cut.Value.Count, 1);
    EXPECT_EQ(cut.Value.Entries[255], (std::array<int16_t, 3>{63, 0, 0}));

    std::string words;
    // 256 entries of three words are 1536 bytes, and here entry c sits at index c, unlike the text
    // form.
    for (int c = 0; c < 256; ++c) words += Word(c) + Word(-c) + Word(1);
    const Parsed<PaletteFile> wordForm = ParsePaletteFile(Of(words));
    ASSERT_TRUE(wordForm.Ok());
    EXPECT_EQ(wordForm.Value.Form, PaletteForm::Words);
    EXPECT_EQ(wordForm.Value.Entries[200], (std::array<int16_t, 3>{200, -200, 1}));
    // One byte more and the same bytes are text, whose first number runs into the binary.
    EXPECT_EQ(ParsePaletteFile(Of(words + "x")).Value.Form, PaletteForm::Text);

    DacPalette dac{};
    // Different colours at the two ends would show a writer and a parser that disagree on the
    // direction.
    dac[255] = {1, 2, 3};
    dac[0] = {63, 62, 61};
    const std::string text = PaletteText(dac);
    const Parsed<PaletteFile> back = ParsePaletteFile(Of(text));
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.Value.Count, 256);
    EXPECT_EQ(back.Value.Entries[255], (std::array<int16_t, 3>{1, 2, 3}));
    EXPECT_EQ(back.Value.Entries[0], (std::array<int16_t, 3>{63, 62, 61}));
}

TEST(ByteParsersTest, MapsAreSizedFromTheirFirstTwoNumbers) {
    // A width of 0 gives the same error as 40,000 cells, where the tile parsers answer
    // IllegalFunctionCall. 32768 is one above the largest signed 16-bit value.
    const std::vector<BadInput> bad = {
        {"empty", "", RunError::InputPastEnd},
        {"no height", " 3 \r\n", RunError::InputPastEnd},
        {"no width", " 0  2 \r\n", RunError::SubscriptOutOfRange},
        {"above 32,768 cells", " 200  200 \r\n", RunError::SubscriptOutOfRange},
        {"a cell short", " 2  1 \r\n 5 \r\n", RunError::InputPastEnd},
        {"a cell beyond 16 bits", " 1  1 \r\n 32768 \r\n", RunError::Overflow},
    };
    for (const BadInput& input : bad) ExpectRefused(ParseMapFile(Of(input.Bytes)), input);
    const MapFile map{2, 1, {7, -1}};
    const std::string text = MapText(map);
    // The width is padded to 14 columns and the height follows with a blank in place of its sign,
    // hence 13 blanks; in -1 the minus takes that place.
    EXPECT_EQ(text, " 2" + std::string(13, ' ') + "1 \r\n 7 \r\n-1 \r\n");
    const Parsed<MapFile> back = ParseMapFile(Of(text));
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.Value.Cells, map.Cells);
    // Hand-edited maps mix commas, blanks and line ends.
    EXPECT_EQ(ParseMapFile(Of("2,1,7 -1")).Value.Cells, map.Cells);
}

TEST(ByteParsersTest, SettingsAndTargetsAreToldFromTheirFirstBytes) {
    const BadInput empty{"empty", "", RunError::InputPastEnd};
    ExpectRefused(ParseSettingsFile(Of(empty.Bytes)), empty);
    // A file may hold no settings and still be read: that is a success with an empty optional,
    // whereas a file of no bytes fails.
    const Parsed<std::optional<StoredSettings>> none = ParseSettingsFile(Of("!\r\n"));
    ASSERT_TRUE(none.Ok());
    EXPECT_FALSE(none.Value.has_value());
    const StoredSettings stored{"C:\\TILES", 16, "*.til"};
    EXPECT_EQ(ParseSettingsFile(Of(FormatSettings(stored))).Value, stored);

    EXPECT_EQ(TargetFormOf(Of("")), TargetForm::Empty);
    EXPECT_EQ(TargetFormOf(Of("\xFC\x01")), TargetForm::BinarySource);
    EXPECT_EQ(TargetFormOf(Of("10 PRINT")), TargetForm::Text);
}

}  // namespace
}  // namespace moxil
