// Maps to CSV and Tiled's formats and back: the readers' leniency and refusals, and the tileset
// image a Tiled map is given.
#include <filesystem>
#include <regex>

#include "convert/file_sets.h"
#include "convert/map_formats.h"
#include "convert/palette_formats.h"
#include "convert/png_pictures.h"
#include "formats/map_settings_file.h"
#include "convert_fixture.h"
#include "platform/files.h"

namespace moxil::testing {
namespace {

// The map as "width x height: cells row by row".
std::string Describe(const std::string& name) {
    // The map is read back from the disk through the converter's own suite reader, so what a test
    // compares is the file that was written and not a value held in memory.
    const MapFile map = convert::ReadSuiteMap(name);
    std::string text = std::to_string(map.Width) + "x" + std::to_string(map.Height) + ":";
    // Rows are the outer loop, so a map 1 wide and 2 high holding 7 above 8 gives "1x2: 7 8". Each
    // cell brings its own leading space, which is why the expected texts have one after the colon
    // and none at the end.
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x) text += " " + std::to_string(convert::CellAt(map, x, y));
    return text;
}

// One row of the table below. No field says whether a refusal is expected: the loop goes by the
// exit status, so a file that converts when it should be refused has its cells compared with the
// refusal's text and fails, and the reverse fails as well.
struct MapCase {
    const char* Name;
    // A std::string and not a literal, since several cases build their bytes at run time, such as
    // the list of 32,769 cells and the 5,000 nested brackets.
    std::string Bytes;
    const char* Result;  // the map as Describe gives it, or the refusal after "NAME: "
};

// Wraps layers in a map whose single tileset starts at gid 1 and gives no tile count. A cell is
// therefore its gid less 1 (gid 9 reads as 8), gid 0 reads as cell 0 just as gid 1 does, and no
// gid is past the end. Cases about the last tile of a tileset write their whole map themselves.
std::string TmxWith(const std::string& map, const std::string& layers) {
    return "<?xml version=\"1.0\"?>\n<map " + map + "><tileset firstgid=\"1\" name=\"t\"/>" + layers + "</map>\n";
}

using MapConversionTest = ConvertTest;

// Each case is a file written under its own name and converted to out.map. The name's prefix is
// part of the refusal checked, so a new case needs a name of its own and a result without that
// prefix.
TEST_F(MapConversionTest, ReadersTakeWhatOtherToolsWriteAndRefuseTheRest) {
    std::string tooMany;
    // One cell more than the 32,768 allowed. The first cell goes in without a comma, because a
    // leading one would make an empty cell in CSV and a syntax error in JSON, and the file would
    // be refused for another reason. The same list also stands in an object layer in group.json,
    // where it must not count against the limit.
    for (int i = 0; i < 32769; ++i) tooMany += i ? ",0" : "0";
    // Some numbers behind the results: in past.tmx the second tileset covers gids 3 to 6 (3 + 4 -
    // 1), so 6 passes and 7 does not. In flip.tmx 2147483650 is 2^31 + 2, gid 2 with its top bit
    // set, which Tiled uses as a flip flag. In shallow.json the map, its layer list and the layer
    // are three levels, and 29 arrays bring them to exactly the 32 allowed. In again.json the last
    // of two equal keys counts, so data [5] gives cell 4.
    const MapCase cases[] = {
        {"lf.csv", "1, 2 ,3\n4,5,-6\n", "3x2: 1 2 3 4 5 -6"},
        {"crlf.csv", "7\r\n8\r\n\r\n", "1x2: 7 8"},
        {"ragged.csv", "1,2\r\n3\r\n", "line 2 has 1 cells, the first line 2"},
        {"word.csv", "1,two\r\n", "line 1 holds a cell that is not a whole number"},
        {"comma.csv", "1,\r\n", "line 1 ends with an empty cell"},
        {"big.csv", "40000\r\n", "cell (0, 0) holds 40000, outside the map editor's tile numbers"},
        {"many.csv", tooMany, "holds more than 32,768 cells"},
        {"empty.csv", "\r\n", "holds no cells"},
        {"xml.tmx", TmxWith("width=\"2\" height=\"1\"", "<layer><data><tile gid=\"3\"/><tile/></data></layer>"), "2x1: 2 0"},
        {"csv.tmx", TmxWith("width=\"1\" height=\"2\"", "<objectgroup/><layer><data encoding=\"csv\">\n1,\n9\n</data></layer>"), "1x2: 0 8"},
        // Base64 of the gids 3 and 0, uncompressed, zlib and gzip, broken over lines as Tiled does.
        {"b64.tmx", TmxWith("width=\"2\" height=\"1\"", "<layer><data encoding=\"base64\">\n  AwAAAAAA\n  AAA=\n</data></layer>"),
         "2x1: 2 0"},
        {"zlib.tmx", TmxWith("width=\"2\" height=\"1\"", "<layer><data encoding=\"base64\" compression=\"zlib\">eJxjZoAAAAAgAAQ=</data></layer>"),
         "2x1: 2 0"},
        {"gzip.tmx", TmxWith("width=\"1\" height=\"2\"", "<layer><data encoding=\"base64\" compression=\"gzip\">"
                                                          "H4sIAAAAAAACA2NmgAAAitit6wgAAAA=</data></layer>"),
         "1x2: 2 0"},
        {"zstd.tmx", TmxWith("width=\"2\" height=\"1\"", "<layer><data encoding=\"base64\" compression=\"zstd\">"
                                                          "KLUv/QRYQQAAAwAAAAAAAABBSOyn</data></layer>"),
         "2x1: 2 0"},
        {"cutzstd.tmx", TmxWith("width=\"2\" height=\"1\"", "<layer><data encoding=\"base64\" compression=\"zstd\">"
                                                             "KLUv/QRYQQAAAw==</data></layer>"),
         "its zstd layer data cannot be uncompressed"},
        {"lzma.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer><data encoding=\"base64\" compression=\"lzma\">AA==</data></layer>"),
         "stores its layer compressed with lzma; save it in Tiled with zlib, gzip, zstd or no compression"},
        {"notb64.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer><data encoding=\"base64\">A*AA</data></layer>"),
         "its layer data is not base64"},
        {"badzlib.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer><data encoding=\"base64\" compression=\"zlib\">AwAAAA==</data></layer>"),
         "its zlib layer data cannot be uncompressed"},
        {"odd.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer><data encoding=\"base64\">AwAA</data></layer>"),
         "its layer data is not a whole number of 32-bit tiles"},
        {"past.tmx", "<map width=\"2\" height=\"1\"><tileset firstgid=\"1\" tilecount=\"2\"/><tileset firstgid=\"3\" tilecount=\"4\"/>"
                     "<layer><data encoding=\"csv\">6,7</data></layer></map>",
         "cell (1, 0) uses gid 7, past every tileset (the last tile is gid 6)"},
        {"flip.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer><data encoding=\"csv\">2147483650</data></layer>"),
         "cell (0, 0) is flipped or rotated, which the map editor cannot show"},
        {"two.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer name=\"ground\"><data encoding=\"csv\">1</data></layer>"
                                                          "<group><layer name=\"trees\"><data encoding=\"csv\">2</data></layer></group>"),
         "has a second tile layer with tiles in it (\"trees\" after \"ground\"); the map editor keeps one"},
        {"empty.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer><data encoding=\"csv\">0</data></layer>"
                                                            "<layer><data encoding=\"csv\">4</data></layer><layer><data>0</data></layer>"),
         "1x1: 3"},
        {"short.tmx", TmxWith("width=\"2\" height=\"2\"", "<layer><data encoding=\"csv\">1,1,1</data></layer>"),
         "gives 3 cells for a 2 x 2 map"},
        {"huge.tmx", TmxWith("width=\"300\" height=\"300\"", "<layer/>"),
         "a 300 x 300 map is outside what the map editor holds (1 x 1 up to 32,768 cells)"},
        {"wide.tmx", TmxWith("width=\"99999999999999999999\" height=\"2\"", "<layer/>"),
         "its map size is outside what the map editor holds (1 x 1 up to 32,768 cells)"},
        {"endless.json", R"({"width":18446744073709551615,"height":2,"layers":[]})",
         "its map size is outside what the map editor holds (1 x 1 up to 32,768 cells)"},
        {"endless.tmx", TmxWith("width=\"1\" height=\"1\" infinite=\"1\"", "<layer/>"),
         "is an infinite Tiled map; the map editor needs a fixed size"},
        {"broken.tmx", "<map><layer>", "is not readable XML: Start-end tags mismatch at byte 11"},
        {"plain.json", R"({"width":2,"height":1,"tilesets":[{"firstgid":5}],"layers":[{"type":"objectgroup"},)"
                       R"({"type":"tilelayer","data":[5,9]}]})",
         "2x1: 0 4"},
        {"text.json", R"({"width":1,"height":1,"layers":[{"type":"tilelayer","data":"AQAAAA=="}]})",
         "stores its layer as text that is not base64, which Tiled does not write"},
        {"b64.json", R"({"width":2,"height":1,"layers":[{"type":"tilelayer","encoding":"base64","data":"AwAAAAAAAAA="}]})",
         "2x1: 2 0"},
        {"zlib.json", R"({"width":2,"height":1,"layers":[{"compression":"zlib","data":"eJxjZoAAAAAgAAQ=",)"
                      R"("encoding":"base64","type":"tilelayer"}]})",
         "2x1: 2 0"},
        {"gzip.json", R"({"width":1,"height":2,"layers":[{"type":"tilelayer","encoding":"base64","compression":"gzip",)"
                      R"("data":"H4sIAAAAAAACA2NmgAAAitit6wgAAAA="}]})",
         "1x2: 2 0"},
        {"past.json", R"({"width":1,"height":1,"tilesets":[{"firstgid":1,"tilecount":3}],"layers":[{"type":"tilelayer","data":[4]}]})",
         "cell (0, 0) uses gid 4, past every tileset (the last tile is gid 3)"},
        {"number.json", R"({"width":1,"height":1,"layers":[{"type":"tilelayer","data":7}]})",
         "stores its layer in another form than a list of tile numbers or base64"},
        {"neg.json", R"({"width":1,"height":1,"layers":[{"type":"tilelayer","data":[-1]}]})",
         "its layer data holds something other than tile numbers"},
        {"words.json", R"({"width":"1","height":1,"layers":[]})", "its \"width\" is not a whole number"},
        {"nolayer.json", R"({"width":1,"height":1,"layers":[]})", "has no tile layer"},
        {"typed.json", R"({"width":1,"height":1,"layers":[{"type":true,"data":[1]}]})", "has no tile layer"},
        {"deep.json", std::string(5000, '[') + std::string(5000, ']'), "nests deeper than 32 levels, which no Tiled map does"},
        {"shallow.json", R"({"width":1,"height":1,"layers":[{"type":"tilelayer","data":[2],"properties":)" +
                             std::string(29, '[') + std::string(29, ']') + "}]}",
         "1x1: 1"},
        {"late.json", R"({"layers":[{"data":[3,4],"id":1,"type":"tilelayer"}],"height":2,"width":1,"infinite":false})",
         "1x2: 2 3"},
        {"again.json", R"({"width":9,"width":1,"height":1,"layers":[{"type":"tilelayer","data":[7]}],)"
                       R"("layers":[{"type":"tilelayer","data":[1,2],"data":[5]}]})",
         "1x1: 4"},
        {"group.json", R"({"width":1,"height":1,"layers":[{"type":"group","layers":[{"type":"tilelayer"}]},)"
                       R"({"type":"objectgroup","data":[)" + tooMany + R"(]},{"type":"tilelayer","data":[1]}]})",
         "1x1: 0"},
        {"many.json", R"({"width":1,"height":1,"layers":[{"type":"tilelayer","data":[)" + tooMany + "]}]}",
         "its layer holds more than 32,768 cells"},
        {"float.json", R"({"width":1,"height":1,"layers":[{"type":"tilelayer","data":[1.0]}]})",
         "its layer data holds something other than tile numbers"},
        {"gidword.json", R"({"width":1,"height":1,"tilesets":[{"firstgid":"1"}],"layers":[]})",
         "its \"firstgid\" is not a whole number"},
        {"twice.json", R"({"width":1,"height":1,"layers":[{"type":"tilelayer","name":"a","data":[1]},)"
                       R"({"type":"group","layers":[{"type":"tilelayer","name":"b","data":[2]}]}]})",
         "has a second tile layer with tiles in it (\"b\" after \"a\"); the map editor keeps one"},
        {"cut.json", R"({"width":1,"layers":[{"type":"tile)",
         "is not readable JSON: [json.exception.parse_error.101] parse error at line 1, column 35: syntax error while "
         "parsing value - invalid string: missing closing quote; last read: '\"tile'"},
    };
    // The cases share one output name, so each must leave out.map absent for the next: a success
    // removes it after reading it, and a refusal is checked not to have made it.
    for (const MapCase& c : cases) {
        Write(c.Name, c.Bytes);
        const convert::Outcome outcome = Convert({c.Name, "out.map"});
        if (outcome.Status == 0) {
            // A mismatch does not stop the loop, so one run reports each case that fails.
            EXPECT_EQ(Describe("out.map"), c.Result) << c.Name;
            std::filesystem::remove("out.map");
        } else {
            // The whole text is compared, from the program's name to the last word, so rewording a
            // message in a reader means changing its case here too.
            EXPECT_EQ(outcome.Text, std::string("moxil-convert: ") + c.Name + ": " + c.Result);
            // A refused file must leave nothing behind. This can only be told because the cases
            // before it removed their own output.
            EXPECT_FALSE(std::filesystem::exists("out.map")) << c.Name;
        }
    }
}

// Checks the numbering a Tiled map relies on: tile 0 of the image is blank, and tile n is the nth
// file of the directory. If the two slipped apart, each cell would show its neighbour's picture.
TEST_F(MapConversionTest, TiledMapsGetTheBlankTileThenTheDirectoryInOrder) {
    std::filesystem::create_directory("maps");
    Converts({"world.map", "maps/world.tmx", "--tiles", "tiles"});
    // The image is named without its directory, as it lies beside the map, so "maps/" is put
    // before it wherever its bytes are read.
    const std::string name = ImageNamedBy("maps/world.tmx");
    // The name is worked out again from the map's file name and the image's own bytes, so an image
    // with other contents gets another name. This is an ASSERT because the checks after it read
    // the file by that name.
    ASSERT_EQ(name, convert::TilesetImageName("world.tmx", Bytes("maps/" + name)));
    // Decoded against the built-in palette, so that the pixels below are compared as palette
    // indices and not as colours.
    const convert::PngPicture image = convert::DecodePng(Bytes("maps/" + name), convert::DefaultPalette(), name);
    const size_t tiles = ListFilesLowerOrder("tiles", "*.til").size();
    // One more than the files found, for the blank tile put before them.
    EXPECT_EQ(image.TileCount, static_cast<int>(tiles) + 1);
    EXPECT_EQ(image.Image.At(0, 0), 16) << "tile 0 is the blank tile";
    // The corner opposite (0, 0): together the two show that the blank fills a 16 x 16 cell and
    // does not stop short of it.
    EXPECT_EQ(image.Image.At(15, 15), 16);
    // A sheet made straight from the directory has no blank tile, so its first picture starts at
    // column 0, where the tileset's starts at column 16. Pixel (5, 7) here is therefore pixel (21,
    // 7) there.
    Converts({"tiles", "sheet.png"});
    const convert::Picture sheet = convert::DecodePng(Bytes("sheet.png"), convert::DefaultPalette(), "sheet.png").Image;
    EXPECT_EQ(image.Image.At(16 + 5, 7), sheet.At(5, 7)) << "tile 1 is the directory's first tile";
    // The 12 characters are the map's stem and "-tiles-"; the hash of the image's bytes follows
    // them and is left out of the comparison.
    EXPECT_EQ(name.substr(0, 12), "world-tiles-");
}

// Two refusals that come at different points: one for a cell's value and one for finding no tiles
// to draw.
TEST_F(MapConversionTest, WhatTiledCannotHoldIsRefusedBeforeAnythingIsWritten) {
    // A map 1 wide and 2 high, so the -1 is in the second row, cell (0, 1). The suite's format and
    // CSV can hold it, but with cells one below their gids it would fall on gid 0, which reads
    // back as cell 0.
    Write("neg.map", " 1             2 \r\n 3 \r\n-1 \r\n");
    // A file already stands under the output's name. Finding its bytes unchanged afterwards shows
    // that the refusal came before the target was touched, which a mere missing file could not
    // show.
    Write("neg.tmx", "kept");
    const convert::Outcome outcome = Convert({"neg.map", "neg.tmx", "--tiles", "tiles"});
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Text, "moxil-convert: neg.map: cell (0, 1) holds -1, which a Tiled map cannot hold");
    EXPECT_EQ(Bytes("neg.tmx"), "kept");
    // The image is written beside the map, so it too must not appear when the map is refused.
    EXPECT_EQ(ListFiles(".", "neg*.png"), std::vector<std::string>{});
    // This directory holds the map and nothing else: no terrano.inf to name tiles and no tiles of
    // its own, so the search without --tiles ends with nothing found.
    std::filesystem::create_directory("bare");
    std::filesystem::copy_file("world.map", "bare/world.map");
    EXPECT_EQ(Convert({"bare/world.map", "w.json"}).Text,
              "moxil-convert: bare: holds no tile of at most 16 x 16 (name the tile directory with --tiles DIR and the size with --size N)");
}

// What the map editor's map leaves out is said in the result line, never dropped in silence.
TEST_F(MapConversionTest, TiledMapsSayWhatIsLeftOutInTheResultLine) {
    // Layers a and c hold only gid 0 and are counted together at the end of the line, while the
    // object and image layers are named one by one in the file's order. Layer b is the only one
    // with tiles, so it is not a second layer to refuse, and its gid 2 becomes cell 1.
    Write("iso.tmx", "<map orientation=\"isometric\" width=\"1\" height=\"1\"><tileset firstgid=\"1\"/>"
                     "<layer name=\"a\"><data encoding=\"csv\">0</data></layer><objectgroup name=\"doors\"/>"
                     "<layer name=\"b\"><data encoding=\"csv\">2</data></layer><imagelayer name=\"sky\"/>"
                     "<layer name=\"c\"><data encoding=\"csv\">0</data></layer></map>");
    EXPECT_EQ(Convert({"iso.tmx", "iso.map"}).Text,
              "iso.tmx -> iso.map: 1 x 1 map; an isometric map, its cells kept on the map editor's square grid; "
              "object layer \"doors\" left out; image layer \"sky\" left out; 2 empty tile layers skipped");
    EXPECT_EQ(Describe("iso.map"), "1x1: 1");
    // The same map as JSON, with layer b and the image layer moved into a group. The line expected
    // is the same, so the walk must go into groups and keep the file's order.
    Write("iso.json", R"({"orientation":"isometric","width":1,"height":1,"layers":[{"type":"tilelayer","name":"a","data":[0]},)"
                      R"({"type":"objectgroup","name":"doors","objects":[]},{"type":"group","layers":[{"type":"tilelayer",)"
                      R"("name":"b","data":[2]},{"type":"imagelayer","name":"sky"}]},{"type":"tilelayer","name":"c","data":[0]}]})");
    EXPECT_EQ(Convert({"iso.json", "iso.map"}).Text,
              "iso.json -> iso.map: 1 x 1 map; an isometric map, its cells kept on the map editor's square grid; "
              "object layer \"doors\" left out; image layer \"sky\" left out; 2 empty tile layers skipped");
    EXPECT_EQ(Describe("iso.map"), "1x1: 1");
    // Nothing is left out of this map, so the line ends after the note on its shape. It has no
    // tileset at all, and its gid is still accepted.
    Write("hex.tmx", "<map orientation=\"hexagonal\" width=\"1\" height=\"1\"><layer><data encoding=\"csv\">1</data></layer></map>");
    EXPECT_EQ(Convert({"hex.tmx", "hex.map"}).Text,
              "hex.tmx -> hex.map: 1 x 1 map; a hexagonal map, its cells kept on the map editor's square grid");
}

// Without --tiles the tiles are those of the directory terrano.inf beside the map names, else of
// the map's own directory, and the result line says which; a cell past the tiles found is refused.
TEST_F(MapConversionTest, TheTileDirectoryComesFromTerranoInfElseTheMapsOwn) {
    std::filesystem::create_directories("set/art");
    // Both directories get the same two tiles, so the cases differ only in where the tiles were
    // found. With the blank tile in front, two files make the 3 tiles in the lines below.
    for (const char* tile : {"01grass.til", "02flower.til"}) {
        std::filesystem::copy_file(std::string("tiles/") + tile, std::string("set/") + tile);
        std::filesystem::copy_file(std::string("tiles/") + tile, std::string("set/art/") + tile);
    }
    // Its first cell holds tile 4, which two tiles cannot reach; the case that uses it is the
    // refusal.
    std::filesystem::copy_file("world.map", "set/world.map");
    // A 2 x 1 map of tiles 2 and 0. Tile 2 is the highest that a directory of two files gives, so
    // this map just fits.
    Write("set/small.map", " 2             1 \r\n 2 \r\n 0 \r\n");
    // Read only as far as the stored line can reach: a line before megabytes of anything else
    // still counts, and a line longer than that holds no settings, as in the map editor.
    const std::string trailed = "\"art\",16,\"*.til\"\r\n" + std::string(4u << 20, 'x');
    // The name alone is as long as the limit, so the quotes and the rest take the line past it. It
    // then counts as no settings and the map's own directory is used, where a short line naming a
    // missing directory is an error, as in the last case.
    const std::string overlong = "\"" + std::string(MaxSettingsBytes, 'd') + "\",16,\"*.til\"\r\n";
    // The first two cases read a map in the working directory, and for them the terrano.inf beside
    // that map counts, not the one in set/. An empty file and one holding "!" both give no
    // settings, and the map's own directory is used.
    const struct {
        std::vector<std::string> Args;
        // Only a pointer, so the strings built above must live until the loop is done.
        const char* Inf;  // terrano.inf written into set/ first, or nullptr for none
        std::string Line;
    } cases[] = {
        {{"world.map", "w.tmx"}, nullptr,
         "world.map -> w.tmx: 20 x 12 map, tileset w-tiles.png of 16 tiles from tiles (named in terrano.inf)"},
        {{"world.map", "w.json", "--tiles", "tiles"}, nullptr,
         "world.map -> w.json: 20 x 12 map, tileset w-tiles.png of 16 tiles from tiles"},
        {{"set/small.map", "s.tmx"}, nullptr,
         "set/small.map -> s.tmx: 2 x 1 map, tileset s-tiles.png of 3 tiles from set (the map's own directory)"},
        {{"set/small.map", "s.tmx"}, "\"art\",16,\"*.til\"\r\n",
         "set/small.map -> s.tmx: 2 x 1 map, tileset s-tiles.png of 3 tiles from set/art (named in set/terrano.inf)"},
        {{"set/small.map", "s.tmx"}, trailed.c_str(),
         "set/small.map -> s.tmx: 2 x 1 map, tileset s-tiles.png of 3 tiles from set/art (named in set/terrano.inf)"},
        {{"set/small.map", "s.tmx"}, overlong.c_str(),
         "set/small.map -> s.tmx: 2 x 1 map, tileset s-tiles.png of 3 tiles from set (the map's own directory)"},
        {{"set/small.map", "s.tmx"}, "",
         "set/small.map -> s.tmx: 2 x 1 map, tileset s-tiles.png of 3 tiles from set (the map's own directory)"},
        {{"set/world.map", "w.tmx"}, "!",
         "moxil-convert: set/world.map: cell (0, 0) holds tile 4, past the 2 tiles found in set (name the tile "
         "directory with --tiles DIR)"},
        {{"set/small.map", "s.json"}, "\"gone\",16,\"*.til\"\r\n",
         "moxil-convert: set/terrano.inf: names the tile directory gone, which is not there (name one with --tiles DIR)"},
    };
    for (const auto& c : cases) {
        // Each case starts without the file the one before it wrote. Removing a file that is not
        // there is no error, so the first case needs no special treatment.
        std::filesystem::remove("set/terrano.inf");
        // Tests the pointer and not the text: "" still writes an empty file, which is a different
        // case from having none.
        if (c.Inf) Write("set/terrano.inf", c.Inf);
        // The tileset image's name carries a hash of its bytes, which does not matter here.
        EXPECT_EQ(std::regex_replace(Convert(c.Args).Text, std::regex("-tiles-[0-9a-f]{8}\\.png"), "-tiles.png"), c.Line);
    }
}

}  // namespace
}  // namespace moxil::testing
