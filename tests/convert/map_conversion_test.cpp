// Maps to CSV and Tiled's formats and back: the readers' leniency and refusals, and the tileset
// image a Tiled map is given.
#include <filesystem>

#include "convert/file_sets.h"
#include "convert/map_formats.h"
#include "convert/palette_formats.h"
#include "convert/png_pictures.h"
#include "convert_fixture.h"
#include "platform/files.h"

namespace moxil::testing {
namespace {

// The map as "width x height: cells row by row".
std::string Describe(const std::string& name) {
    const MapFile map = convert::ReadSuiteMap(name);
    std::string text = std::to_string(map.Width) + "x" + std::to_string(map.Height) + ":";
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x) text += " " + std::to_string(convert::CellAt(map, x, y));
    return text;
}

struct MapCase {
    const char* Name;
    std::string Bytes;
    const char* Result;  // the map as Describe gives it, or the refusal after "NAME: "
};

std::string TmxWith(const std::string& map, const std::string& layers) {
    return "<?xml version=\"1.0\"?>\n<map " + map + "><tileset firstgid=\"1\" name=\"t\"/>" + layers + "</map>\n";
}

using MapConversionTest = ConvertTest;

TEST_F(MapConversionTest, ReadersTakeWhatOtherToolsWriteAndRefuseTheRest) {
    std::string tooMany;
    for (int i = 0; i < 32769; ++i) tooMany += i ? ",0" : "0";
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
        {"b64.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer><data encoding=\"base64\">AQAAAA==</data></layer>"),
         "stores its layer as base64; save it in Tiled with the tile layer format CSV"},
        {"flip.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer><data encoding=\"csv\">2147483650</data></layer>"),
         "cell (0, 0) is flipped or rotated, which the map editor cannot show"},
        {"two.tmx", TmxWith("width=\"1\" height=\"1\"", "<layer/><layer/>"), "has more than one tile layer; the map editor keeps one"},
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
        {"b64.json", R"({"width":1,"height":1,"layers":[{"type":"tilelayer","data":"AQAAAA=="}]})",
         "stores its layer in another form than a list of tile numbers; save it in Tiled with the tile layer format CSV"},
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
        {"twice.json", R"({"width":1,"height":1,"layers":[{"type":"tilelayer","data":[1]},{"type":"tilelayer"}]})",
         "has more than one tile layer; the map editor keeps one"},
        {"cut.json", R"({"width":1,"layers":[{"type":"tile)",
         "is not readable JSON: [json.exception.parse_error.101] parse error at line 1, column 35: syntax error while "
         "parsing value - invalid string: missing closing quote; last read: '\"tile'"},
    };
    for (const MapCase& c : cases) {
        Write(c.Name, c.Bytes);
        const convert::Outcome outcome = Convert({c.Name, "out.map"});
        if (outcome.Status == 0) {
            EXPECT_EQ(Describe("out.map"), c.Result) << c.Name;
            std::filesystem::remove("out.map");
        } else {
            EXPECT_EQ(outcome.Text, std::string("moxil-convert: ") + c.Name + ": " + c.Result);
            EXPECT_FALSE(std::filesystem::exists("out.map")) << c.Name;
        }
    }
}

TEST_F(MapConversionTest, TiledMapsGetTheBlankTileThenTheDirectoryInOrder) {
    std::filesystem::create_directory("maps");
    Converts({"world.map", "maps/world.tmx", "--tiles", "tiles"});
    const std::string name = ImageNamedBy("maps/world.tmx");
    ASSERT_EQ(name, convert::TilesetImageName("world.tmx", Bytes("maps/" + name)));
    const convert::PngPicture image = convert::DecodePng(Bytes("maps/" + name), convert::DefaultPalette(), name);
    const size_t tiles = ListFilesLowerOrder("tiles", "*.til").size();
    EXPECT_EQ(image.TileCount, static_cast<int>(tiles) + 1);
    EXPECT_EQ(image.Image.At(0, 0), 16) << "tile 0 is the blank tile";
    EXPECT_EQ(image.Image.At(15, 15), 16);
    Converts({"tiles", "sheet.png"});
    const convert::Picture sheet = convert::DecodePng(Bytes("sheet.png"), convert::DefaultPalette(), "sheet.png").Image;
    EXPECT_EQ(image.Image.At(16 + 5, 7), sheet.At(5, 7)) << "tile 1 is the directory's first tile";
    EXPECT_EQ(name.substr(0, 12), "world-tiles-");
}

TEST_F(MapConversionTest, WhatTiledCannotHoldIsRefusedBeforeAnythingIsWritten) {
    Write("neg.map", " 1             2 \r\n 3 \r\n-1 \r\n");
    Write("neg.tmx", "kept");
    const convert::Outcome outcome = Convert({"neg.map", "neg.tmx", "--tiles", "tiles"});
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Text, "moxil-convert: neg.map: cell (0, 1) holds -1, which a Tiled map cannot hold");
    EXPECT_EQ(Bytes("neg.tmx"), "kept");
    EXPECT_EQ(ListFiles(".", "neg*.png"), std::vector<std::string>{});
    std::filesystem::create_directory("bare");
    std::filesystem::copy_file("world.map", "bare/world.map");
    EXPECT_EQ(Convert({"bare/world.map", "w.json"}).Text,
              "moxil-convert: bare: holds no tile of at most 16 x 16 (name the tile directory with --tiles DIR and the size with --size N)");
}

}  // namespace
}  // namespace moxil::testing
