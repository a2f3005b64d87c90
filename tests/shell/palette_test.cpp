// Palette files in their three forms, the StatusFlag rules, and fades.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/dac.h"
#include "platform/errors.h"
#include "platform/script_backend.h"
#include "shell/palette.h"
#include "shell/shared.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

using testing::TempDir;

// Low byte first: 0xA000 becomes the bytes 00 A0.
std::string Word(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// Seven header bytes, namely the marker FD and three words for segment, offset and length, then
// the data. The length is taken from the data, so the two agree; the test for a cut file builds
// its header by hand to make them disagree.
std::string BlockSave(const std::string& data) {
    return std::string(1, '\xFD') + Word(0xA000) + Word(0) + Word(static_cast<int>(data.size())) + data;
}

// Distinct colours for entry c, each 0..63.
Rgb6 Colour(int c) { return {static_cast<uint8_t>(c % 64), static_cast<uint8_t>((c / 4) % 64), static_cast<uint8_t>((c * 7) % 64)}; }

// The display and PalArray start filled with a marker so untouched entries show.
class LoadPalTest : public ::testing::Test {
protected:
    // Also called in the middle of tests to put the markers back, so that a value left by an
    // earlier load cannot satisfy a later check.
    void SetUp() override {
        ResetShared();
        ResetErrors();
        InstallErrorHandler(nullptr);
        // The display and PalArray get different markers because one palette form writes only the
        // display and the others write both.
        for (int c = 0; c < 256; ++c) {
            SetDac(c, 1, 2, 3);
            Shared.PalArray[static_cast<size_t>(c)] = {9, 9, 9};
        }
    }
    void TearDown() override { ResetErrors(); }

    static bool DacIs(int c, Rgb6 v) { return GetDac(c) == v; }
    static bool PalIs(int c, int r, int g, int b) {
        return Shared.PalArray[static_cast<size_t>(c)] == std::array<int16_t, 3>{static_cast<int16_t>(r), static_cast<int16_t>(g),
                                                                                    static_cast<int16_t>(b)};
    }
    // Created before SetUp and kept for the whole test; the bare file names that are written and
    // loaded below belong to this directory.
    TempDir Dir;
};

TEST_F(LoadPalTest, BlockSaveFormSetsTheDisplayOnly) {
    std::string data;
    for (int c = 0; c < 256; ++c) {
        const Rgb6 v = Colour(c);
        // Four bytes per entry; the fourth is given a value of its own to show that it is not
        // taken for a colour. 256 * 4 + 2 makes the 1,026 bytes.
        data += {static_cast<char>(v.R), static_cast<char>(v.G), static_cast<char>(v.B), '\x3F'};
    }
    TempDir::Write("full.pal", BlockSave(data + "\x01\x02"));  // 1,026 bytes, as saved
    LoadPal("full.pal");
    for (int c = 0; c < 256; ++c) {
        ASSERT_TRUE(DacIs(c, Colour(c))) << c;
        // The block form leaves PalArray behind, which decides what a later Fade in returns to.
        ASSERT_TRUE(PalIs(c, 9, 9, 9)) << c;
    }
    EXPECT_EQ(ErrorCount(), 0u);

    // Data beyond the 1,026-byte buffer is ignored; entries beyond short data read zeros.
    TempDir::Write("long.pal", BlockSave(std::string(4, '\x05') + std::string(3000, '\x07')));
    LoadPal("long.pal");
    EXPECT_TRUE(DacIs(0, {5, 5, 5}));
    // Entry 255 is read from offset 1020, still inside the buffer, so it gets the 7s.
    EXPECT_TRUE(DacIs(255, {7, 7, 7}));
    TempDir::Write("short.pal", BlockSave(std::string("\x0A\x0B\x0C\x00\x0D", 5)));
    LoadPal("short.pal");
    EXPECT_TRUE(DacIs(0, {10, 11, 12}));
    // Entry 1 starts at offset 4, where only the last of the five bytes is left, 0x0D = 13; green
    // and blue come from the zeros after it.
    EXPECT_TRUE(DacIs(1, {13, 0, 0}));
    EXPECT_TRUE(DacIs(2, {0, 0, 0}));
    EXPECT_EQ(ErrorCount(), 0u);
}

// The header promises 1,024 bytes and four follow. The load fails before any entry is set, unlike
// the short file above, whose header gives its true length.
TEST_F(LoadPalTest, BlockSaveFormWithALengthBeyondTheFileChangesNothing) {
    TempDir::Write("cut.pal", std::string(1, '\xFD') + Word(0xA000) + Word(0) + Word(1024) + "\x01\x02\x03\x04");
    LoadPal("cut.pal");
    EXPECT_GT(ErrorCount(), 0u);
    for (int c = 0; c < 256; ++c) ASSERT_TRUE(DacIs(c, {1, 2, 3})) << c;
}

TEST_F(LoadPalTest, WordFormFillsPalArrayAndTheDisplay) {
    std::string bytes;
    for (int c = 0; c < 256; ++c) {
        const Rgb6 v = Colour(c);
        bytes += Word(v.R) + Word(v.G) + Word(v.B);
    }
    // 256 entries of three two-byte words.
    ASSERT_EQ(bytes.size(), 1536u);
    TempDir::Write("words.pal", bytes);
    LoadPal("words.pal");
    for (int c = 0; c < 256; ++c) {
        const Rgb6 v = Colour(c);
        ASSERT_TRUE(DacIs(c, v)) << c;
        ASSERT_TRUE(PalIs(c, v.R, v.G, v.B)) << c;
    }
}

TEST_F(LoadPalTest, TextFormFillsFromTheTop) {
    std::string text;
    // Written from 255 down because the first line of a text palette is entry 255.
    for (int c = 255; c >= 0; --c) {
        const Rgb6 v = Colour(c);
        text += std::to_string(v.R) + "," + std::to_string(v.G) + "," + std::to_string(v.B) + "\r\n";
    }
    TempDir::Write("text.pal", text);
    LoadPal("text.pal");
    for (int c = 0; c < 256; ++c) {
        const Rgb6 v = Colour(c);
        ASSERT_TRUE(DacIs(c, v)) << c;
        ASSERT_TRUE(PalIs(c, v.R, v.G, v.B)) << c;
    }

    // Three lines fill 255, 254, 253; blanks and line ends separate numbers as well as commas.
    SetUp();
    TempDir::Write("short.pal", "63,0,0\r\n0 63 0\r\n1,\r\n2,3\r\n");
    LoadPal("short.pal");
    EXPECT_TRUE(DacIs(255, {63, 0, 0}));
    EXPECT_TRUE(DacIs(254, {0, 63, 0}));
    EXPECT_TRUE(DacIs(253, {1, 2, 3}));
    // This check is the one that decides for entry 253, since the display's marker happens to be
    // 1, 2, 3 as well.
    EXPECT_TRUE(PalIs(253, 1, 2, 3));
    for (int c = 0; c < 253; ++c) {
        ASSERT_TRUE(DacIs(c, {1, 2, 3})) << c;
        ASSERT_TRUE(PalIs(c, 9, 9, 9)) << c;
    }
    EXPECT_EQ(ErrorCount(), 0u);

    // More than 256 lines: entry 0 is the 256th line, the rest is not read.
    SetUp();
    TempDir::Write("long.pal", text + "7,7,7\r\n");
    LoadPal("long.pal");
    EXPECT_TRUE(DacIs(0, Colour(0)));
    EXPECT_TRUE(DacIs(255, Colour(255)));
    EXPECT_EQ(ErrorCount(), 0u);
}

// An entry is written only after all three of its numbers have been read, so a line that breaks
// off leaves its entry whole, with the old colour.
TEST_F(LoadPalTest, AFailedReadEndsTheLoad) {
    // The second line is cut short: entry 255 is loaded, 254 is not written.
    TempDir::Write("cut.pal", "10,20,30\r\n40,50");
    LoadPal("cut.pal");
    EXPECT_EQ(LastError(), static_cast<int>(RunError::InputPastEnd));
    EXPECT_TRUE(DacIs(255, {10, 20, 30}));
    EXPECT_TRUE(DacIs(254, {1, 2, 3}));
    EXPECT_TRUE(PalIs(254, 9, 9, 9));

    // A blank last line: the next line's read fails once, one error and not one per number.
    SetUp();
    // After the first line there is still a line end to read, so the load tries another entry and
    // runs out at its first number. Stopping there gives one error, where going on would give
    // three.
    TempDir::Write("blank.pal", "10,20,30\r\n\r\n");
    const unsigned long before = ErrorCount();
    LoadPal("blank.pal");
    EXPECT_EQ(ErrorCount() - before, 1u);
    EXPECT_TRUE(DacIs(255, {10, 20, 30}));

    // With the error handler setting StatusFlag, as the error box does.
    SetUp();
    InstallErrorHandler([] { Shared.StatusFlag = 1; });
    // The line "x" cannot supply three numbers, so the load raises an error and the handler sets
    // the flag; entry 254 keeps its marker.
    TempDir::Write("cut2.pal", "10,20,30\r\nx\r\n");
    LoadPal("cut2.pal");
    EXPECT_EQ(Shared.StatusFlag, 1);
    EXPECT_TRUE(DacIs(254, {1, 2, 3}));
    // TearDown clears only the errors, so the handler has to be removed here or it would go on
    // setting StatusFlag in later tests.
    InstallErrorHandler(nullptr);
}

// Any value but 0 blocks the load, whatever its sign. The flag stays set after a closed error box,
// so a palette load that follows a failure does nothing until the flag is cleared.
TEST_F(LoadPalTest, ASetStatusFlagOrAMissingFileChangesNothing) {
    TempDir::Write("text.pal", "5,5,5\r\n");
    for (const int16_t flag : {int16_t{1}, int16_t{-1}, int16_t{2}}) {
        Shared.StatusFlag = flag;
        LoadPal("text.pal");
        EXPECT_TRUE(DacIs(255, {1, 2, 3})) << flag;
        EXPECT_TRUE(PalIs(255, 9, 9, 9)) << flag;
    }
    EXPECT_EQ(ErrorCount(), 0u) << "the file is not even opened";

    Shared.StatusFlag = 0;
    // With the flag back at 0 the file is tried, and its absence is now an error.
    LoadPal("missing.pal");
    EXPECT_EQ(LastError(), static_cast<int>(RunError::FileNotFound));
    EXPECT_TRUE(DacIs(255, {1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists("missing.pal")) << "not created by the attempt";

    // An empty file is a text palette without lines.
    ResetErrors();
    TempDir::Write("empty.pal", "");
    LoadPal("empty.pal");
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_TRUE(DacIs(255, {1, 2, 3}));
}

// Runs `program` headless for long enough that every fade fits.
void RunLong(const std::function<void()>& program) { PlayScript("wait 200\n", program); }

void SetPalArray(int r, int g, int b) {
    for (auto& e : Shared.PalArray) e = {static_cast<int16_t>(r), static_cast<int16_t>(g), static_cast<int16_t>(b)};
}

TEST(Fade, InReachesPalArrayInSixtyFourStepsAndSkipsEntry255) {
    RunLong([] {
        ResetShared();
        for (int c = 0; c < 256; ++c) {
            const Rgb6 v = Colour(c);
            Shared.PalArray[static_cast<size_t>(c)] = {v.R, v.G, v.B};
            SetDac(c, 0, 0, 0);
        }
        // One unit per step needs 63 steps for this entry, so 64 steps are enough for any 6-bit
        // value.
        Shared.PalArray[0] = {63, 63, 63};  // the farthest a value can go
        SetDac(7, 63, 63, 63);               // above its target: drops to it at once
        SetDac(255, 11, 22, 33);
        const long writes = DacWrites();
        Fade("in", 5);
        // The count is exact, 16,320, so entries that have already reached their target are
        // written again in every step.
        EXPECT_EQ(DacWrites() - writes, 64 * 255) << "64 steps over entries 0..254";
        EXPECT_TRUE(GetDac(0) == (Rgb6{63, 63, 63}));
        for (int c = 1; c < 255; ++c) ASSERT_TRUE(GetDac(c) == Colour(c)) << c;
        EXPECT_TRUE(GetDac(255) == (Rgb6{11, 22, 33}));
    });
}

// Mode names are matched without regard to case. The stages build on each other: "OUT" leaves
// entries 0 to 254 black, "In" brings them up to PalArray from there, and "in&out" ends in black
// again.
TEST(Fade, OutInAndOutAndTheModeNames) {
    RunLong([] {
        ResetShared();
        SetPalArray(40, 30, 20);
        for (int c = 0; c < 256; ++c) SetDac(c, 63, 63, 63);
        Fade("OUT", 5);
        for (int c = 0; c < 255; ++c) ASSERT_TRUE(GetDac(c) == (Rgb6{0, 0, 0})) << c;
        EXPECT_TRUE(GetDac(255) == (Rgb6{63, 63, 63}));

        Fade("In", 5);
        EXPECT_TRUE(GetDac(100) == (Rgb6{40, 30, 20}));

        const long writes = DacWrites();
        Fade("in&out", 5);
        // Two fades of 64 steps each.
        EXPECT_EQ(DacWrites() - writes, 128 * 255);
        EXPECT_TRUE(GetDac(100) == (Rgb6{0, 0, 0}));

        const long before = DacWrites();
        Fade("sideways", 5);
        EXPECT_EQ(DacWrites(), before) << "an unknown mode does nothing";
    });
}

TEST(Fade, StepTimesPerSpeed) {
    struct Case {
        int Speed;
        double Least, Most;  // virtual seconds for 64 steps
    };
    // The least times give the pause per step: 32 s over 64 steps is half a second at speed 1,
    // then a quarter second at 2 and 0.05 s at 3. Speeds outside 1 to 5 pause a whole second. The
    // upper limits leave room for the time the palette writes themselves take.
    constexpr Case cases[] = {
        {1, 32, 33.5}, {2, 16, 17.5}, {3, 3.2, 4.5}, {4, 0.3, 0.8},
        {5, 0.25, 0.4},  // no pause: the palette hardware's own pace, about a quarter second
        {0, 64, 66},    {6, 64, 66},
    };
    for (const Case& c : cases) {
        // The script must outlast the slowest fade, up to 66 s, or the run would end before the
        // time is checked.
        PlayScript("wait 100\n", [&] {
            ResetShared();
            // Time comes from the backend's own clock, so these seconds are virtual and not spent
            // waiting.
            const double start = CurrentBackend().Now();
            Fade("out", c.Speed);
            const double took = CurrentBackend().Now() - start;
            EXPECT_GE(took, c.Least) << "speed " << c.Speed;
            EXPECT_LE(took, c.Most) << "speed " << c.Speed;
        });
    }
}

// The display shows the file's colour, 0x30 = 48, but PalArray still holds the 10s set before the
// load. Fading in aims at PalArray, so after a fade out the loaded colours do not come back.
TEST(Fade, InAfterABlockSavePaletteGoesToTheOldPalArray) {
    TempDir dir;
    TempDir::Write("block.pal", BlockSave(std::string(1024, '\x30')));
    RunLong([] {
        ResetShared();
        SetPalArray(10, 10, 10);
        LoadPal("block.pal");
        EXPECT_TRUE(GetDac(3) == (Rgb6{48, 48, 48}));
        Fade("out", 5);
        Fade("in", 5);
        EXPECT_TRUE(GetDac(3) == (Rgb6{10, 10, 10}));
    });
}

}  // namespace
}  // namespace moxil
