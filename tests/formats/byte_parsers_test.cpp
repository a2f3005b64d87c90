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

using testing::Word;

Bytes Of(const std::string& text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

struct BadInput {
    const char* What;
    std::string Bytes;
    RunError Error;
};

template <typename T>
void ExpectRefused(const Parsed<T>& parsed, const BadInput& bad) {
    EXPECT_EQ(parsed.Status, ReadStatus::Failed) << bad.What;
    EXPECT_EQ(parsed.Why.Error, bad.Error) << bad.What;
    EXPECT_FALSE(parsed.Why.Text.empty()) << bad.What;
}

TEST(ByteParsersTest, TextTilesGiveTheFirstFailingReadsReason) {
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

    const std::vector<BadInput> array = {
        {"negative count", "2 2 -1\r\n", RunError::SubscriptOutOfRange},
        {"count beyond the buffer", "2 2 3651\r\n", RunError::SubscriptOutOfRange},
        {"fewer words than counted", "2 2 3\r\n8,2,0\r\n", RunError::InputPastEnd},
    };
    for (const BadInput& input : array) ExpectRefused(ParseArrayTile(Of(input.Bytes)), input);
}

TEST(ByteParsersTest, TextTileSizesDecideBetweenTooBigAndAnySize) {
    EXPECT_EQ(ParseKudraTile(Of("62 1 62\r\n")).Status, ReadStatus::TooBig);
    EXPECT_EQ(ParseArrayTile(Of("1 62 3\r\n")).Status, ReadStatus::TooBig);
    const Parsed<TextTile> wide = ParseArrayTile(Of("62 1 1\r\n496 1\r\n"), true);
    ASSERT_TRUE(wide.Ok());
    EXPECT_EQ(wide.Value.Words, (BlockImage{496, 1}));
    // Only the part kept is read: the colours of the rest may be missing.
    const Parsed<TextTile> part = ParseKudraTilePart(Of("3 3 9\r\n11 12 13\r\n21 22 23\r\n"), 2, 1);
    ASSERT_TRUE(part.Ok());
    EXPECT_EQ(part.Value.Colours, (std::vector<int16_t>{11, 21}));
}

TEST(ByteParsersTest, TileSetsAreRefusedBeforeAnyImageIsRead) {
    const std::vector<BadInput> bad = {
        {"shorter than its header", Word(69) + Word(1), RunError::InputPastEnd},
        {"not 70 images", Word(68) + Word(1) + Word(1) + std::string(140, '\0'), RunError::IllegalFunctionCall},
        {"images of no pixels", Word(69) + Word(0) + Word(0), RunError::IllegalFunctionCall},
        {"one pixel short", Word(69) + Word(1) + Word(1) + std::string(139, '\0'), RunError::InputPastEnd},
    };
    for (const BadInput& input : bad) ExpectRefused(ParseTileSet(Of(input.Bytes)), input);
    EXPECT_EQ(ParseTileSet(Of(Word(69) + Word(36) + Word(36))).Status, ReadStatus::TooBig);
    const Parsed<TileSet> set = ParseTileSet(Of(Word(69) + Word(1) + Word(1) + Word(-5) + std::string(138, '\0')));
    ASSERT_TRUE(set.Ok());
    EXPECT_EQ(set.Value.Pixels.size(), 70u);
    EXPECT_EQ(set.Value.Pixels[0], -5);
}

TEST(ByteParsersTest, TileFormsAreToldFromTheBytesInTheirOrder) {
    EXPECT_EQ(RecogniseTile(Of("\xFD")), TileForm::BlockSave);
    EXPECT_EQ(RecogniseTile(Of("1 1 2\r\n8\r\n257\r\n")), TileForm::ArrayDump);
    EXPECT_EQ(RecogniseTile(Of(Word(69) + Word(1))), TileForm::TileSet);
    EXPECT_EQ(RecogniseTile(Of("1 1 2\r\n8\r\n256\r\n")), TileForm::Kudra);
    EXPECT_EQ(RecogniseTile(Of("")), TileForm::Kudra);
    // A line that opens with the end-of-text byte ends the text the check reads.
    EXPECT_EQ(RecogniseTile(Of("1 1 2\r\n\x1a 300\r\n")), TileForm::Kudra);
}

}  // namespace
}  // namespace moxil
