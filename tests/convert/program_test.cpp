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

#include <zlib.h>
#include <zstd.h>

#include "convert/palette_formats.h"
#include "convert_fixture.h"
#include "platform/files.h"
#include "support/run_program.h"

namespace moxil::testing {
namespace {

using ProgramTest = ConvertTest;

// Starts the built converter as a process of its own, so a test can check its exit status,
// standard output and standard error separately.
ProgramRun RunConvert(const std::vector<std::string>& args) { return RunProgram(MOXIL_CONVERT_PATH, args); }

// Success puts one line on standard output and nothing on standard error, failure does the
// reverse, and a refused input leaves an existing output file as it was.
TEST_F(ProgramTest, OneLineOfResultOrErrorAndTheStatusSaysWhich) {
    const ProgramRun ok = RunConvert({"tiles/01grass.til", "grass.png"});
    EXPECT_EQ(ok.Status, 0);
    EXPECT_EQ(ok.Out, "tiles/01grass.til -> grass.png: 16 x 16 tile\n");
    EXPECT_EQ(ok.Err, "");

    // The eight signature bytes are those of a real PNG and what follows is no chunk, so the
    // refusal has to come from reading the image and not from a look at its first bytes.
    Write("bad.png", "\x89PNG\r\n\x1a\n" + std::string(20, 'x'));
    Write("kept.til", "the old tile");
    const ProgramRun refused = RunConvert({"bad.png", "kept.til"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(std::count(refused.Err.begin(), refused.Err.end(), '\n'), 1) << refused.Err;
    // rfind from position 0 can match only at the very start, so this is a prefix test; the reason
    // after the last colon is left open.
    EXPECT_EQ(refused.Err.rfind("moxil-convert: bad.png: is not a readable PNG image: ", 0), 0u) << refused.Err;
    EXPECT_EQ(Bytes("kept.til"), "the old tile");

    // For these command lines only the error text is compared. Most fail on the names or options
    // alone, so their inputs need not exist in the workspace.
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
    // 17 shifted left by 20 is 17 MiB, or 17,825,792 bytes, one MiB over the limit. The contents
    // are blanks because the size alone should refuse the file.
    Write("big.json", std::string(17u << 20, ' '));
    EXPECT_EQ(RunConvert({"big.json", "big.map"}).Err, "moxil-convert: big.json: larger than the 16 MiB the suite reads\n");

    Write("kept.png", "the old image");
    // The limit has to be set between fork and exec: set in the test process it would bind the
    // tests that follow, while set in the child it carries over into the converter.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Both the soft and the hard limit are 16 bytes. A PNG's signature and header chunk
        // already take 8 + 25 = 33, so no output image can fit.
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Standard error goes to a device because the limit counts for regular files. The message
        // is thrown away, and the parent judges by exit status and files.
        const int null = ::open("/dev/null", O_WRONLY);  // no file of its own under the limit
        ::dup2(null, 2);
        ::execl(MOXIL_CONVERT_PATH, MOXIL_CONVERT_PATH, "tiles/01grass.til", "kept.png", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. A normal exit
    // with status 1 therefore shows that the converter outlived the signal and reported the failed
    // write itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(Bytes("kept.png"), "the old image");
    // The failed write may leave no hidden file named after its target behind, besides keeping the
    // old image whole.
    EXPECT_EQ(ListFiles(".", ".kept*"), std::vector<std::string>{});

    // The mount point is made before the fork, since the child mounts over an existing directory.
    std::filesystem::create_directory("ro");
    const pid_t mounter = ::fork();
    if (mounter == 0) {
        // The child takes a mount namespace of its own and makes all mounts in it private first;
        // otherwise the tmpfs could propagate back to the system's own mounts. The namespace ends
        // with the child, so nothing is left to unmount. Status 77 tells the parent that one of
        // these steps was not permitted.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "ro", "tmpfs", MS_RDONLY, "size=64k") != 0)
            ::_exit(77);
        // The message goes to a file beside the mount point, not under it, so it can still be
        // written and the parent can read it afterwards.
        const int err = ::open("ro.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::execl(MOXIL_CONVERT_PATH, MOXIL_CONVERT_PATH, "tiles/01grass.til", "ro/grass.png", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::waitpid(mounter, &status, 0);
    // The skip comes last on purpose: the input-size and file-size checks above have already run,
    // and their failures still count where mounting is not allowed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(Bytes("ro.err"), "moxil-convert: ro/grass.png: the disk is read-only\n");
}

// The seven header bytes hold zeros, so the literal needs its explicit length or it would end at
// the first one. They are FD, segment A000, offset 0 and length 3, low byte first, followed by the
// three pixels 5, 6 and 7.
TEST_F(ProgramTest, ScreenFilesOfOtherSizesSaySo) {
    // A screen file shorter than the screen: the rest is colour 0, and the line says so.
    Write("short.gfx", std::string("\xFD\0\xA0\0\0\x03\0", 7) + "\x05\x06\x07");
    const ProgramRun screen = RunConvert({"short.gfx", "short.png"});
    EXPECT_EQ(screen.Out, "short.gfx -> short.png: 320 x 200 screen (the file gives 3 of its 64000 bytes; the rest is colour 0)\n");
    Converts({"tiles/01grass.til", "grass.png"});
    // The other direction does not pad: a 16 x 16 image is refused and no screen file is made.
    const ProgramRun small = RunConvert({"grass.png", "grass.gfx"});
    EXPECT_EQ(small.Err, "moxil-convert: grass.png: is 16 x 16; a screen file holds 320 x 200\n");
    EXPECT_FALSE(std::filesystem::exists("grass.gfx"));
}

// Looks for each text anywhere in the help, so order and layout may change freely, but a
// conversion or option dropped from the help fails here.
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

// The converter's own CSV is the reference. Tiled exports the TMX and the JSON form of the same
// map, and both must give the same cells.
TEST_F(ProgramTest, TiledOpensTheConvertedMapsAndExportsTheSameCells) {
    if (!OnPath("tiled")) GTEST_SKIP() << "Tiled is not installed";
    Converts({"world.map", "ours.csv"});
    std::string ours = Bytes("ours.csv");
    // Carriage returns are dropped on both sides, so the comparison is of cells and not of line
    // endings.
    ours.erase(std::remove(ours.begin(), ours.end(), '\r'), ours.end());
    // Guards the comparison below: two nearly empty exports would be equal as well.
    ASSERT_GT(ours.size(), 400u);
    // Named with --tiles, and found through the terrano.inf beside the map.
    for (const bool named : {true, false})
        for (const char* map : {"world.tmx", "world.json"}) {
            std::vector<std::string> args{"world.map", map};
            if (named) args.insert(args.end(), {"--tiles", "tiles"});
            Converts(args);
            // The offscreen platform lets Qt start without a display, as on a build machine.
            const ProgramRun tiled =
                RunProgram("tiled", {"--export-map", "csv", map, "tiled.csv"}, {"QT_QPA_PLATFORM=offscreen"});
            ASSERT_EQ(tiled.Status, 0) << map << ": " << tiled.Err;
            std::string theirs = Bytes("tiled.csv");
            theirs.erase(std::remove(theirs.begin(), theirs.end(), '\r'), theirs.end());
            EXPECT_EQ(theirs, ours) << map;
            // Tiled writes -1 in CSV for a cell without a tile, which is what a gid that belongs
            // to no tileset would come to.
            EXPECT_EQ(theirs.find("-1"), std::string::npos) << map << ": Tiled shows an empty cell";
            // Without this, a later run that wrote nothing could pass on the export of the run
            // before.
            std::filesystem::remove("tiled.csv");
        }
}

// The layer of a converted TMX (CSV) as base64 of its gids, uncompressed or compressed with
// zlib, gzip or zstd, as Tiled writes it when told to.
std::string Base64Layer(const std::string& tmx, const std::string& compression) {
    // The opening tag has 21 characters; the 22 used below also steps over the one after it. The
    // first gid must therefore not start directly behind the tag, or it would lose a digit.
    const size_t open = tmx.find("<data encoding=\"csv\">"), close = tmx.find("</data>");
    std::string raw;
    std::istringstream cells(tmx.substr(open + 22, close - open - 22));
    for (std::string cell; std::getline(cells, cell, ',');) {
        // stoul skips leading white space, so the line break that getline leaves before the first
        // cell of a row does no harm. A cell with no digits at all would throw.
        const uint32_t gid = static_cast<uint32_t>(std::stoul(cell));
        // Four bytes for each gid, lowest first, as Tiled's base64 layers need: gid 258 becomes 02
        // 01 00 00.
        for (int i = 0; i < 4; ++i) raw += static_cast<char>((gid >> (8 * i)) & 0xFF);
    }
    std::string packed = raw;
    if (compression == "zstd") {
        // The buffer starts at the worst-case size, so one call is enough, and is then cut to the
        // length the call returns.
        packed.assign(ZSTD_compressBound(raw.size()), '\0');
        packed.resize(ZSTD_compress(packed.data(), packed.size(), raw.data(), raw.size(), 19));
    } else if (!compression.empty()) {
        z_stream z{};
        // The window bits choose the wrapper: 15 gives a zlib stream, and 16 more, 31, gives a
        // gzip one.
        EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, compression == "gzip" ? 31 : 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
        packed.assign(deflateBound(&z, static_cast<uLong>(raw.size())) + 32, '\0');
        z.next_in = reinterpret_cast<Bytef*>(raw.data());
        z.avail_in = static_cast<uInt>(raw.size());
        z.next_out = reinterpret_cast<Bytef*>(packed.data());
        z.avail_out = static_cast<uInt>(packed.size());
        // With Z_FINISH and an output buffer of at least the bound, a single call must reach the
        // end of the stream; any other result means the data is incomplete.
        EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        packed.resize(z.total_out);
        deflateEnd(&z);
    }
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Three bytes make 24 bits, which are written as four digits of 6 bits, highest first. Missing
    // bytes at the end count as zero bits.
    for (size_t i = 0; i < packed.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(packed[i]) << 16;
        if (i + 1 < packed.size()) v |= static_cast<uint8_t>(packed[i + 1]) << 8;
        if (i + 2 < packed.size()) v |= static_cast<uint8_t>(packed[i + 2]);
        // A group with n bytes left gives n + 1 digits, and the rest is padding. With 4 bytes in
        // all, the second group starts at i = 3: k = 0 and 1 give 3 and 4, which are within the
        // size, while k = 2 and 3 give two equals signs.
        for (size_t k = 0; k < 4; ++k) text += i + k <= packed.size() ? digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    const std::string attributes = "encoding=\"base64\"" + (compression.empty() ? "" : " compression=\"" + compression + "\"");
    // Only the opening tag and the cells are replaced; the rest of the map, closing tag included,
    // is carried over as it was.
    return tmx.substr(0, open) + "<data " + attributes + ">" + text + tmx.substr(close);
}

// Tiled, headless, rewrites a map in each base64 form as TMX and as JSON; its files come back
// as the same map.
TEST_F(ProgramTest, MapsTiledWritesInBase64ComeBackByteForByte) {
    if (!OnPath("tiled")) GTEST_SKIP() << "Tiled is not installed";
    Converts({"world.map", "world.tmx"});
    for (const std::string compression : {"", "zlib", "gzip", "zstd"}) {
        Write("given.tmx", Base64Layer(Bytes("world.tmx"), compression));
        const std::string form = compression.empty() ? "base64" : compression;
        const ProgramRun tiled =
            RunProgram("tiled", {"--export-map", "tmx", "given.tmx", "tiled.tmx"}, {"QT_QPA_PLATFORM=offscreen"});
        ASSERT_EQ(tiled.Status, 0) << form << ": " << tiled.Err;
        const std::string written = Bytes("tiled.tmx");
        // Checks that Tiled really kept the encoding and compression. Had it fallen back to CSV,
        // the way back below would pass without reading any base64.
        EXPECT_NE(written.find(compression.empty() ? "<data encoding=\"base64\">"
                                                   : "<data encoding=\"base64\" compression=\"" + compression + "\">"),
                  std::string::npos)
            << form << ":\n" << written;
        const ProgramRun json =
            RunProgram("tiled", {"--export-map", "json", "given.tmx", "tiled.json"}, {"QT_QPA_PLATFORM=offscreen"});
        ASSERT_EQ(json.Status, 0) << form << ": " << json.Err;
        const std::string jsonText = Bytes("tiled.json");
        EXPECT_NE(jsonText.find("\"encoding\":\"base64\""), std::string::npos) << form << ":\n" << jsonText;
        if (!compression.empty()) {
            EXPECT_NE(jsonText.find("\"compression\":\"" + compression + "\""), std::string::npos) << form;
        }
        for (const char* map : {"tiled.tmx", "tiled.json"}) {
            Converts({map, "back.map"});
            EXPECT_EQ(Bytes("back.map"), Bytes("world.map")) << form << " " << map;
            // Each file must produce its own map; a leftover from the previous one would hide a
            // conversion that wrote nothing.
            std::filesystem::remove("back.map");
        }
    }
}

TEST_F(ProgramTest, TheX11FontCompilerTakesTheConvertedBdf) {
    if (!OnPath("bdftopcf")) GTEST_SKIP() << "bdftopcf is not installed";
    Converts({"moxil.qbf", "moxil.bdf"});
    const ProgramRun compile = RunProgram("bdftopcf", {"moxil.bdf", "-o", "moxil.pcf"});
    EXPECT_EQ(compile.Status, 0) << compile.Err;
    // Warnings count as failures too: the compiler has to accept the font in silence.
    EXPECT_EQ(compile.Err, "");
    EXPECT_GT(std::filesystem::file_size("moxil.pcf"), 1000u);
}

// The console font tool takes the BDF, with its properties, as a font of 8 x 8; its PSF comes
// back as the same 732 bytes.
TEST_F(ProgramTest, TheConsoleFontToolTakesTheConvertedBdfAndItsFontComesBackBitForBit) {
    if (!OnPath("bdf2psf")) GTEST_SKIP() << "bdf2psf is not installed";
    // Goes from QBF to BDF, through the outside tool to PSF, and back to QBF, so an error in
    // either the BDF written or the PSF read shows as a difference in the bytes.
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
    // Red runs through 0..63 and green steps through 0, 20, 40 and 60 every 64 entries, so no two
    // entries are alike. Entry 130, for example, has red 2 and green 40 before widening.
    for (int i = 0; i < 256; ++i)
        gpl += std::to_string(Widen6(static_cast<uint8_t>(i % 64))) + " " + std::to_string(Widen6(static_cast<uint8_t>(i / 64 * 20))) + " 0\n";
    Write("distinct.gpl", gpl);
    const DacPalette palette = convert::ReadAnyPalette("distinct.gpl");
    // Index i appears i % 7 + 1 times in a 16 x 16 tile.
    std::vector<uint8_t> pixels;
    // Run i has i % 7 + 1 pixels of colour 5i mod 256. As 5 is odd, different i below 256 give
    // different colours, so no two runs merge. Seven runs make 28 pixels; 63 runs make 252, and
    // the last 4 come from runs of 1, 2 and a third cut to 1.
    for (int i = 0; pixels.size() < 256; ++i)
        for (int n = 0; n <= i % 7 && pixels.size() < 256; ++n) pixels.push_back(static_cast<uint8_t>(i * 5 % 256));
    // The length word 0x0164 is 356: 4 bytes of size words, 256 pixels and 96 zeros at the end.
    // The width word is in bits, 16 x 8 = 128 or 0x80, and the height word is 16.
    std::string tile = std::string(1, '\xFD') + std::string(4, '\0') + std::string("\x64\x01", 2) +
                       std::string("\x80\x00\x10\x00", 4) + std::string(pixels.begin(), pixels.end()) + std::string(96, '\0');
    Write("counted.til", tile);
    Converts({"counted.til", "counted.png", "--palette", "distinct.gpl"});
    const ProgramRun identify = RunProgram("identify", {"-verbose", "counted.png"});
    ASSERT_EQ(identify.Status, 0) << identify.Err;
    const std::string& text = identify.Out;
    EXPECT_NE(text.find("Type: Palette"), std::string::npos);
    EXPECT_NE(text.find("Colormap entries: 256"), std::string::npos);

    // Holds only the indices that occur, as the histogram does, so the two maps can be compared
    // whole.
    std::map<int, int> expected;  // index -> pixels
    for (const uint8_t p : pixels) ++expected[p];
    std::map<std::string, int> colourIndex;
    for (int i = 0; i < 256; ++i) {
        // Room for the hash sign, six digits and the closing zero.
        char hex[8];
        const Rgb6 c = palette[static_cast<size_t>(i)];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", Widen6(c.R), Widen6(c.G), Widen6(c.B));
        colourIndex[hex] = i;
    }
    // "Colormap:" lists index: (r,g,b) #RRGGBB; "Histogram:" lists count: (r,g,b) #RRGGBB.
    const std::regex row(R"(^\s*(\d+): \([^)]*\) (#[0-9A-F]{6}))");
    std::map<int, int> counted;
    int mapped = 0;
    // Colormap and histogram rows look alike, so the last heading seen decides how the leading
    // number is read. Rows outside both sections are ignored.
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
        // In the histogram the number is a pixel count, stored under the index of the colour; in
        // the colormap it is the entry's position, which must equal that index.
        if (section == "histogram") counted[colourIndex[m[2]]] = number;
        if (section == "colormap") mapped += colourIndex[m[2]] == number;
    }
    EXPECT_EQ(mapped, 256) << "every colormap entry at its own index";
    EXPECT_EQ(counted, expected);
}

}  // namespace
}  // namespace moxil::testing
