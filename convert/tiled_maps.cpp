// Tiled's TMX maps (read and written with pugixml) and JSON maps (written with nlohmann's JSON
// library, read in one pass by tiled_json_reader).
// One orthogonal tile layer; TMX layer data in CSV, or as tile elements when Tiled was told to
// write XML. A flipped or rotated cell, an infinite map or a second tile layer is refused: the
// map editor has nothing to keep them in.
#include <pugixml.hpp>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "convert/map_formats.h"
#include "convert/refusal.h"
#include "convert/tiled_json_reader.h"

namespace moxil::convert {
namespace {

constexpr const char* TiledVersion = "1.8.2";
constexpr const char* FormatVersion = "1.8";
constexpr uint32_t FlipFlags = 0xF0000000u;

// A gid back to the map editor's tile number; 0 (an empty cell) is the blank tile.
long TileOf(unsigned long gid, unsigned long firstGid, long cell, long width, const std::string& path) {
    const std::string where = "cell (" + std::to_string(cell % width) + ", " + std::to_string(cell / width) + ")";
    if (gid > 0xFFFFFFFFul) Refuse(path, where + " is not a tile");
    if (gid & FlipFlags) Refuse(path, where + " is flipped or rotated, which the map editor cannot show");
    if (gid == 0) return 0;
    if (gid < firstGid) Refuse(path, where + " uses a tile from before the map's first tileset");
    return static_cast<long>(gid - firstGid);
}

// The gids of CSV layer data: whole numbers separated by commas and white space.
std::vector<unsigned long> CsvGids(const char* text, const std::string& path) {
    std::vector<unsigned long> gids;
    for (const char* at = text; *at;) {
        if (*at == ',' || *at == ' ' || *at == '\t' || *at == '\r' || *at == '\n') {
            ++at;
            continue;
        }
        if (*at < '0' || *at > '9') Refuse(path, "its layer data holds something other than tile numbers");
        char* end = nullptr;
        gids.push_back(std::strtoul(at, &end, 10));
        at = end;
        if (static_cast<long>(gids.size()) > MaxMapCells) Refuse(path, "its layer holds more than 32,768 cells");
    }
    return gids;
}

MapFile MapFromGids(long width, long height, const std::vector<unsigned long>& gids, unsigned long firstGid,
                    const std::string& path) {
    std::vector<long> rows;
    for (size_t i = 0; i < gids.size(); ++i) rows.push_back(TileOf(gids[i], firstGid, static_cast<long>(i), width, path));
    return MapFromRows(width, height, rows, path);
}

// Tiled's gid of each cell, row by row.
std::vector<unsigned long> GidRows(const MapFile& map, const std::string& path) {
    std::vector<unsigned long> gids;
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x) {
            const int16_t cell = CellAt(map, x, y);
            if (cell < 0)
                Refuse(path, "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " + std::to_string(cell) +
                                 ", which a Tiled map cannot hold");
            gids.push_back(static_cast<unsigned long>(cell) + 1);
        }
    return gids;
}

std::string CsvData(const std::vector<unsigned long>& gids, int width) {
    std::string text = "\n";
    for (size_t i = 0; i < gids.size(); ++i) {
        text += std::to_string(gids[i]);
        if (i + 1 < gids.size()) text += ',';
        if ((i + 1) % static_cast<size_t>(width) == 0) text += '\n';
    }
    return text;
}

}  // namespace

std::string TmxText(const MapFile& map, const TiledTileset& tileset, const std::string& path) {
    const std::vector<unsigned long> gids = GidRows(map, path);
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("map");
    root.append_attribute("version") = FormatVersion;
    root.append_attribute("tiledversion") = TiledVersion;
    root.append_attribute("orientation") = "orthogonal";
    root.append_attribute("renderorder") = "right-down";
    root.append_attribute("width") = map.Width;
    root.append_attribute("height") = map.Height;
    root.append_attribute("tilewidth") = tileset.TileSize;
    root.append_attribute("tileheight") = tileset.TileSize;
    root.append_attribute("infinite") = 0;
    root.append_attribute("nextlayerid") = 2;
    root.append_attribute("nextobjectid") = 1;
    pugi::xml_node set = root.append_child("tileset");
    set.append_attribute("firstgid") = 1;
    set.append_attribute("name") = "tiles";
    set.append_attribute("tilewidth") = tileset.TileSize;
    set.append_attribute("tileheight") = tileset.TileSize;
    set.append_attribute("tilecount") = tileset.Count;
    set.append_attribute("columns") = tileset.Columns;
    pugi::xml_node image = set.append_child("image");
    image.append_attribute("source") = tileset.Image.c_str();
    image.append_attribute("width") = tileset.ImageWidth;
    image.append_attribute("height") = tileset.ImageHeight;
    pugi::xml_node layer = root.append_child("layer");
    layer.append_attribute("id") = 1;
    layer.append_attribute("name") = "map";
    layer.append_attribute("width") = map.Width;
    layer.append_attribute("height") = map.Height;
    pugi::xml_node data = layer.append_child("data");
    data.append_attribute("encoding") = "csv";
    data.append_child(pugi::node_pcdata).set_value(CsvData(gids, map.Width).c_str());
    std::ostringstream out;
    doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

MapFile ParseTmx(const std::string& text, const std::string& path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) Refuse(path, std::string("is not readable XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
    const pugi::xml_node root = doc.child("map");
    if (!root) Refuse(path, "is not a Tiled map (no <map> element)");
    if (root.attribute("infinite").as_int() != 0) Refuse(path, "is an infinite Tiled map; the map editor needs a fixed size");
    const long long width = root.attribute("width").as_llong(), height = root.attribute("height").as_llong();
    CheckMapSize(width, height, path);
    const pugi::xml_node tileset = root.child("tileset");
    const unsigned long firstGid = tileset ? tileset.attribute("firstgid").as_ullong(1) : 1;
    pugi::xml_node layer;
    for (pugi::xml_node node = root.child("layer"); node; node = node.next_sibling("layer")) {
        if (layer) Refuse(path, "has more than one tile layer; the map editor keeps one");
        layer = node;
    }
    if (!layer) Refuse(path, "has no tile layer");
    const pugi::xml_node data = layer.child("data");
    const std::string encoding = data.attribute("encoding").as_string();
    if (!data.attribute("compression").empty() || (!encoding.empty() && encoding != "csv"))
        Refuse(path, "stores its layer as " + encoding + "; save it in Tiled with the tile layer format CSV");
    std::vector<unsigned long> gids;
    if (encoding == "csv") {
        gids = CsvGids(data.text().get(), path);
    } else {
        for (pugi::xml_node tile = data.child("tile"); tile; tile = tile.next_sibling("tile")) {
            gids.push_back(tile.attribute("gid").as_ullong());
            if (static_cast<long>(gids.size()) > MaxMapCells) Refuse(path, "its layer holds more than 32,768 cells");
        }
    }
    return MapFromGids(width, height, gids, firstGid, path);
}

std::string TiledJsonText(const MapFile& map, const TiledTileset& tileset, const std::string& path) {
    using Json = nlohmann::ordered_json;
    Json layer = {{"data", GidRows(map, path)}, {"height", map.Height}, {"id", 1}, {"name", "map"},
                  {"opacity", 1}, {"type", "tilelayer"}, {"visible", true}, {"width", map.Width},
                  {"x", 0}, {"y", 0}};
    Json set = {{"columns", tileset.Columns}, {"firstgid", 1}, {"image", tileset.Image},
                {"imageheight", tileset.ImageHeight}, {"imagewidth", tileset.ImageWidth}, {"margin", 0},
                {"name", "tiles"}, {"spacing", 0}, {"tilecount", tileset.Count},
                {"tileheight", tileset.TileSize}, {"tilewidth", tileset.TileSize}};
    Json doc = {{"compressionlevel", -1}, {"height", map.Height}, {"infinite", false},
                {"layers", Json::array({layer})}, {"nextlayerid", 2}, {"nextobjectid", 1},
                {"orientation", "orthogonal"}, {"renderorder", "right-down"}, {"tiledversion", TiledVersion},
                {"tileheight", tileset.TileSize}, {"tilesets", Json::array({set})},
                {"tilewidth", tileset.TileSize}, {"type", "map"}, {"version", FormatVersion},
                {"width", map.Width}};
    return doc.dump(1) + "\n";
}

MapFile ParseTiledJson(const std::string& text, const std::string& path) {
    const TiledJsonMap doc = ScanTiledJson(text, path);
    const auto whole = [&](const JsonWhole& field, const char* key, long fallback) {
        if (field.Is == JsonWhole::Kind::Other) Refuse(path, std::string("its \"") + key + "\" is not a whole number");
        return field.Is == JsonWhole::Kind::Whole ? field.Value : fallback;
    };
    if (!doc.HasLayerList) Refuse(path, "is not a Tiled JSON map (no \"layers\" list)");
    if (doc.Infinite) Refuse(path, "is an infinite Tiled map; the map editor needs a fixed size");
    const long width = whole(doc.Width, "width", 0), height = whole(doc.Height, "height", 0);
    CheckMapSize(width, height, path);
    const long firstGid = whole(doc.FirstGid, "firstgid", 1);
    if (firstGid < 1) Refuse(path, "its first tileset has a firstgid below 1");
    if (doc.TileLayers > 1) Refuse(path, "has more than one tile layer; the map editor keeps one");
    if (doc.TileLayers == 0) Refuse(path, "has no tile layer");
    const TiledJsonLayer& layer = doc.Layer;
    if (!layer.DataIsList)
        Refuse(path, "stores its layer in another form than a list of tile numbers; save it in Tiled with the tile layer format CSV");
    if (layer.NotTileNumber) Refuse(path, "its layer data holds something other than tile numbers");
    if (layer.TooManyCells) Refuse(path, "its layer holds more than 32,768 cells");
    return MapFromGids(width, height, layer.Gids, static_cast<unsigned long>(firstGid), path);
}

}  // namespace moxil::convert
