// moxil-convert as a user runs it, and its files opened by the tools they are made for: Tiled,
// headless, exports a converted map's cells as CSV; the X11 font compiler takes a converted BDF;
// ImageMagick reads a converted tile's indices.
// The tool tests skip where the tool is not installed.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "convert/palette_formats.h"
#include "convert_fixture.h"
#include "platform/files.h"
#include "support/run_program.h"

namespace moxil::testing {
namespace {

using ProgramTest = ConvertTest;

ProgramRun RunConvert(const std::vector<std::string>& args) { return RunProgram(MOXIL_CONVERT_PATH, args); }

TEST_F(ProgramTest, OneLineOfResultOrErrorAndTheStatusSaysWhich) {
    const ProgramRun ok = RunConvert({"tiles/01grass.til", "grass.png"});
    EXPECT_EQ(ok.Status, 0);
    EXPECT_EQ(ok.Out, "tiles/01grass.til -> grass.png: 16 x 16 tile\n");
    EXPECT_EQ(ok.Err, "");

    Write("bad.png", "\x89PNG\r\n\x1a\n" + std::string(20, 'x'));
    Write("kept.til", "the old tile");
    const ProgramRun refused = RunConvert({"bad.png", "kept.til"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(std::count(refused.Err.begin(), refused.Err.end(), '\n'), 1) << refused.Err;
    EXPECT_EQ(refused.Err.rfind("moxil-convert: bad.png: is not a readable PNG image: ", 0), 0u) << refused.Err;
    EXPECT_EQ(Bytes("kept.til"), "the old tile");

    const struct {
        std::vector<std::string> Args;
        const char* Err;
    } usage[] = {
        {{"world.map", "world.png"}, "moxil-convert: no conversion from .map to .png (see --help)\n"},
        {{"tiles", "copy"}, "moxil-convert: no conversion from a directory to a directory (see --help)\n"},
        {{"README", "x.png"}, "moxil-convert: no conversion from a name without an extension to .png (see --help)\n"},
        {{"world.map"}, "moxil-convert: give IN and OUT (see --help)\n"},
        {{"a.png", "b.til", "--size", "0"}, "moxil-convert: --size takes a tile size of 1..255, not \"0\" (see --help)\n"},
        {{"a.png", "b.til", "--size"}, "moxil-convert: --size needs a value (see --help)\n"},
        {{"a.png", "b.til", "--colour"}, "moxil-convert: no option --colour (see --help)\n"},
        {{"missing.map", "m.csv"}, "moxil-convert: missing.map: no such file\n"},
    };
    for (const auto& [args, err] : usage) EXPECT_EQ(RunConvert(args).Err, err);
}

// The disk's and the file's own limits in the words the editor's box uses: a read-only disk
// (a read-only file system mounted in a mount namespace of the child's own, where this may be
// done), a file-size limit (set in the child) that the converter survives, and an input larger
// than the suite reads.
TEST_F(ProgramTest, TheLimitsOfTheDiskAreNamed) {
    Write("big.json", std::string(17u << 20, ' '));
    EXPECT_EQ(RunConvert({"big.json", "big.map"}).Err, "moxil-convert: big.json: larger than the 16 MiB the suite reads\n");

    Write("kept.png", "the old image");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int null = ::open("/dev/null", O_WRONLY);  // no file of its own under the limit
        ::dup2(null, 2);
        ::execl(MOXIL_CONVERT_PATH, MOXIL_CONVERT_PATH, "tiles/01grass.til", "kept.png", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(Bytes("kept.png"), "the old image");
    EXPECT_EQ(ListFiles(".", ".kept*"), std::vector<std::string>{});

    std::filesystem::create_directory("ro");
    const pid_t mounter = ::fork();
    if (mounter == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "ro", "tmpfs", MS_RDONLY, "size=64k") != 0)
            ::_exit(77);
        const int err = ::open("ro.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::execl(MOXIL_CONVERT_PATH, MOXIL_CONVERT_PATH, "tiles/01grass.til", "ro/grass.png", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::waitpid(mounter, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(Bytes("ro.err"), "moxil-convert: ro/grass.png: the disk is read-only\n");
}

TEST_F(ProgramTest, ScreenFilesOfOtherSizesSaySo) {
    // A screen file shorter than the screen: the rest is colour 0, and the line says so.
    Write("short.gfx", std::string("\xFD\0\xA0\0\0\x03\0", 7) + "\x05\x06\x07");
    const ProgramRun screen = RunConvert({"short.gfx", "short.png"});
    EXPECT_EQ(screen.Out, "short.gfx -> short.png: 320 x 200 screen (the file gives 3 of its 64000 bytes; the rest is colour 0)\n");
    Converts({"tiles/01grass.til", "grass.png"});
    const ProgramRun small = RunConvert({"grass.png", "grass.gfx"});
    EXPECT_EQ(small.Err, "moxil-convert: grass.png: is 16 x 16; a screen file holds 320 x 200\n");
    EXPECT_FALSE(std::filesystem::exists("grass.gfx"));
}

TEST_F(ProgramTest, HelpListsEveryConversion) {
    const ProgramRun help = RunConvert({"--help"});
    EXPECT_EQ(help.Status, 0);
    for (const char* pair : {"til -> png", "png -> til", "dir -> png", "png -> dir", "pal -> gpl", "gpl -> pal",
                             "pal -> pal", "map -> csv", "csv -> map", "map -> tmx", "tmx -> map", "map -> json",
                             "json -> map", "qbf -> psf", "psf -> qbf", "qbf -> bdf", "bdf -> qbf", "gfx -> png", "png -> gfx", "--palette FILE",
                             "--nearest", "--force", "--version",
                             "--size N", "--tiles DIR"})
        EXPECT_NE(help.Out.find(pair), std::string::npos) << pair;
}

TEST_F(ProgramTest, TiledOpensTheConvertedMapsAndExportsTheSameCells) {
    if (!OnPath("tiled")) GTEST_SKIP() << "Tiled is not installed";
    Converts({"world.map", "ours.csv"});
    std::string ours = Bytes("ours.csv");
    ours.erase(std::remove(ours.begin(), ours.end(), '\r'), ours.end());
    ASSERT_GT(ours.size(), 400u);
    for (const char* map : {"world.tmx", "world.json"}) {
        Converts({"world.map", map, "--tiles", "tiles"});
        const ProgramRun tiled =
            RunProgram("tiled", {"--export-map", "csv", map, "tiled.csv"}, {"QT_QPA_PLATFORM=offscreen"});
        ASSERT_EQ(tiled.Status, 0) << map << ": " << tiled.Err;
        std::string theirs = Bytes("tiled.csv");
        theirs.erase(std::remove(theirs.begin(), theirs.end(), '\r'), theirs.end());
        EXPECT_EQ(theirs, ours) << map;
        std::filesystem::remove("tiled.csv");
    }
}

TEST_F(ProgramTest, TheX11FontCompilerTakesTheConvertedBdf) {
    if (!OnPath("bdftopcf")) GTEST_SKIP() << "bdftopcf is not installed";
    Converts({"moxil.qbf", "moxil.bdf"});
    const ProgramRun compile = RunProgram("bdftopcf", {"moxil.bdf", "-o", "moxil.pcf"});
    EXPECT_EQ(compile.Status, 0) << compile.Err;
    EXPECT_EQ(compile.Err, "");
    EXPECT_GT(std::filesystem::file_size("moxil.pcf"), 1000u);
}

// The console font tool takes the BDF, with its properties, as a font of 8 x 8; its PSF comes
// back as the same 732 bytes.
TEST_F(ProgramTest, TheConsoleFontToolTakesTheConvertedBdfAndItsFontComesBackBitForBit) {
    if (!OnPath("bdf2psf")) GTEST_SKIP() << "bdf2psf is not installed";
    for (const char* font : {"moxil.qbf", "slant.qbf"}) {
        Converts({font, "font.bdf"});
        const ProgramRun psf = RunProgram("bdf2psf", {"--fb", "font.bdf", "/usr/share/bdf2psf/standard.equivalents",
                                                      "/usr/share/bdf2psf/ascii.set", "256", "font.psf"});
        ASSERT_EQ(psf.Status, 0) << font << ": " << psf.Err;
        Converts({"font.psf", "back.qbf"});
        EXPECT_EQ(Bytes("back.qbf"), Bytes(font)) << font;
    }
}

TEST_F(ProgramTest, ImageMagickReadsTheSameIndices) {
    if (!OnPath("identify")) GTEST_SKIP() << "ImageMagick is not installed";
    // A palette of 256 different colours, so that each colour ImageMagick counts is one index.
    std::string gpl = "GIMP Palette\n";
    for (int i = 0; i < 256; ++i)
        gpl += std::to_string(Widen6(static_cast<uint8_t>(i % 64))) + " " + std::to_string(Widen6(static_cast<uint8_t>(i / 64 * 20))) + " 0\n";
    Write("distinct.gpl", gpl);
    const DacPalette palette = convert::ReadAnyPalette("distinct.gpl");
    // Index i appears i % 7 + 1 times in a 16 x 16 tile.
    std::vector<uint8_t> pixels;
    for (int i = 0; pixels.size() < 256; ++i)
        for (int n = 0; n <= i % 7 && pixels.size() < 256; ++n) pixels.push_back(static_cast<uint8_t>(i * 5 % 256));
    std::string tile = std::string(1, '\xFD') + std::string(4, '\0') + std::string("\x64\x01", 2) +
                       std::string("\x80\x00\x10\x00", 4) + std::string(pixels.begin(), pixels.end()) + std::string(96, '\0');
    Write("counted.til", tile);
    Converts({"counted.til", "counted.png", "--palette", "distinct.gpl"});
    const ProgramRun identify = RunProgram("identify", {"-verbose", "counted.png"});
    ASSERT_EQ(identify.Status, 0) << identify.Err;
    const std::string& text = identify.Out;
    EXPECT_NE(text.find("Type: Palette"), std::string::npos);
    EXPECT_NE(text.find("Colormap entries: 256"), std::string::npos);

    std::map<int, int> expected;  // index -> pixels
    for (const uint8_t p : pixels) ++expected[p];
    std::map<std::string, int> colourIndex;
    for (int i = 0; i < 256; ++i) {
        char hex[8];
        const Rgb6 c = palette[static_cast<size_t>(i)];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", Widen6(c.R), Widen6(c.G), Widen6(c.B));
        colourIndex[hex] = i;
    }
    // "Colormap:" lists index: (r,g,b) #RRGGBB; "Histogram:" lists count: (r,g,b) #RRGGBB.
    const std::regex row(R"(^\s*(\d+): \([^)]*\) (#[0-9A-F]{6}))");
    std::map<int, int> counted;
    int mapped = 0;
    std::string section;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Histogram:") != std::string::npos) section = "histogram";
        else if (line.find("Colormap:") != std::string::npos) section = "colormap";
        else if (line.find("Rendering intent") != std::string::npos) section.clear();
        std::smatch m;
        if (section.empty() || !std::regex_search(line, m, row)) continue;
        const int number = std::stoi(m[1]);
        ASSERT_TRUE(colourIndex.count(m[2])) << line;
        if (section == "histogram") counted[colourIndex[m[2]]] = number;
        if (section == "colormap") mapped += colourIndex[m[2]] == number;
    }
    EXPECT_EQ(mapped, 256) << "every colormap entry at its own index";
    EXPECT_EQ(counted, expected);
}

}  // namespace
}  // namespace moxil::testing
