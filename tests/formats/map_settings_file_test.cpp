// terrano.inf's stored line read and written as a table of lines: the stored form, "!", and the
// broken lines that hold no settings.
#include "formats/map_settings_file.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/temp_dir.h"

namespace moxil {
namespace {

TEST(MapSettingsFile, StoredLinesAreRead) {
    struct Case {
        const char* Bytes;
        const char* Directory;
        int Size;
        const char* Mask;
    };
    const Case cases[] = {
        {"\"C:\\TILES\",16,\"*.til\"\r\n", "C:\\TILES", 16, "*.til"},
        {"\"tiles\",8,\"*.pcx\"", "tiles", 8, "*.pcx"},
        {"\"a\",90,\"*.t\"\r\n", "a", 90, "*.t"},
        {"\"dir\",1a,\"*.til\"\r\n", "dir", 1, "*.til"},      // a number then a letter: the number
        {"\"dir\", 2.5 ,\"*.til\"\r\n", "dir", 2, "*.til"},    // halves to the even neighbour
        {"\"dir\",16,*.til\r\n", "dir", 16, "*.til"},          // an unquoted mask
        {"\"dir\",16,\"*.til\r\n", "dir", 16, "*.til"},        // no closing quote on the mask
        {"\"0123456789012345678901234567890123456789\",16,\"*.til\"\r\n",
         "0123456789012345678901234567890123456789", 16, "*.til"},  // longer than the dialog takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bytes);
        const auto settings = ParseSettings(c.Bytes);
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(settings->Directory, c.Directory);
        EXPECT_EQ(settings->TileSize, c.Size);
        EXPECT_EQ(settings->Mask, c.Mask);
    }
}

TEST(MapSettingsFile, LinesWithoutSettings) {
    const char* const cases[] = {
        "",
        "!",
        "!\"tiles\",16,\"*.til\"\r\n",       // "!" first: nothing after it counts
        "tiles\",16,\"*.til\"\r\n",          // no opening quote
        "\"tiles,16,\"*.til\"\r\n",          // no closing quote before the first comma
        "\"tiles\" 16 \"*.til\"\r\n",        // no commas
        "\"tiles\",16\r\n",                  // one comma
        "\"tiles\",0,\"*.til\"\r\n",
        "\"tiles\",-5,\"*.til\"\r\n",
        "\"tiles\",200,\"*.til\"\r\n",
        "\"tiles\",91,\"*.til\"\r\n",        // no whole row of view cells
        "\"tiles\",abc,\"*.til\"\r\n",
        "\"tiles\",16,\r\n",                 // no mask
        "\"\",16,\"*.til\"\r\n",             // no directory
        "\"\x01\xFE\x80,\x00\xFF",           // binary junk
    };
    for (const char* bytes : cases) EXPECT_FALSE(ParseSettings(bytes).has_value()) << bytes;
}

TEST(MapSettingsFile, TheLineIsWrittenByteForByte) {
    const std::string line = FormatSettings({"C:\\TILES", 16, "*.til"});
    EXPECT_EQ(line, "\"C:\\TILES\",16,\"*.til\"\r\n");
    EXPECT_EQ(line.size(), 23u);
    EXPECT_EQ(FormatSettings({"t", 8, "*.a"}), "\"t\",8,\"*.a\"\r\n");
    const StoredSettings back = *ParseSettings(FormatSettings({"my tiles", 32, "*.xyz"}));
    EXPECT_EQ(back, (StoredSettings{"my tiles", 32, "*.xyz"}));
}

// The file read from disk, only as far as the longest stored line needs: a stored line before
// megabytes of anything else is still read, and a line longer than any directory can be is not.
TEST(MapSettingsFile, OnlyTheStoredLinesLengthIsRead) {
    testing::TempDir dir;
    InstallErrorHandler(nullptr);
    testing::TempDir::Write("long.inf", "\"tiles\",16,\"*.til\"\r\n" + std::string(17u << 20, 'x'));
    EXPECT_EQ(ReadSettingsFile("long.inf"), (StoredSettings{"tiles", 16, "*.til"}));
    const std::string path(4096, 'd');
    testing::TempDir::Write("path.inf", "\"" + path + "\",16,\"*.til\"\r\n");
    EXPECT_EQ(ReadSettingsFile("path.inf"), (StoredSettings{path, 16, "*.til"}));
    testing::TempDir::Write("over.inf", "\"" + std::string(MaxSettingsBytes, 'd') + "\",16,\"*.til\"\r\n");
    EXPECT_EQ(ReadSettingsFile("over.inf"), std::nullopt);
    EXPECT_EQ(ErrorCount(), 0u);
    ResetErrors();
}

}  // namespace
}  // namespace moxil
