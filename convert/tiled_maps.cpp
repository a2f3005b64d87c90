// Tiled's TMX maps (read and written with pugixml) and JSON maps (written with nlohmann's JSON
// library, read in one pass by tiled_json_reader).
// The map editor keeps one square grid of tile numbers, so a Tiled map gives its one tile layer
// with tiles in it (CSV, XML tile elements or base64, uncompressed, zlib, gzip or zstd); empty extra
// tile layers are skipped and what is left out (object and image layers) or shown otherwise (an
// isometric or hexagonal grid) is said in the result line. A flipped or rotated cell, a gid past
// every tileset, an infinite map or a second tile layer with tiles is refused.
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "convert/map_formats.h"
#include "convert/refusal.h"
#include "convert/tiled_json_reader.h"
#include "convert/tiled_layers.h"

namespace moxil::convert {
namespace {

// Turns Tiled text into a MapFile and back. ParseTmx walks the XML itself and ParseTiledJson works
// from a finished scan, but both arrive at a LayerPick of raw gids and a GidRange, which
// MapFromGids turns into tile numbers through TileOf. The two writers share GidRows, which numbers
// tiles from gid 1 to match the firstgid they write. Failed checks go to Refuse, and the code
// after them counts on it not returning. Notes go to an optional list, so a null `notes` just
// drops them.
constexpr const char* TiledVersion = "1.8.2";
constexpr const char* FormatVersion = "1.8";
// The top four bits of a 32-bit gid, which carry flip and rotation marks instead of the tile
// number. TileOf refuses a gid with any of them set, so the highest that can pass is 0x0FFFFFFF.
constexpr uint32_t FlipFlags = 0xF0000000u;

// The gids a map's tilesets give: from the first tileset's firstgid to the last tile of the
// last one, when every tileset says how many tiles it has (an external tileset does not).
struct GidRange {
    unsigned long First = 1;
    // Left empty, there is no upper bound: TileOf then takes any gid from First up that has no
    // flip bit.
    std::optional<unsigned long> Last;
};

// A gid back to the map editor's tile number; 0 (an empty cell) is the blank tile.
long TileOf(unsigned long gid, const GidRange& range, long cell, long width, const std::string& path) {
    // Cells count row by row from 0, so at width 10 cell 23 is (3, 2). The width must not be 0.
    const std::string where = "cell (" + std::to_string(cell % width) + ", " + std::to_string(cell / width) + ")";
    if (gid > 0xFFFFFFFFul) Refuse(path, where + " is not a tile");
    // Tested ahead of the range, because a flip bit makes the gid huge: with Last known,
    // 0x80000005 would be reported as past every tileset.
    if (gid & FlipFlags) Refuse(path, where + " is flipped or rotated, which the map editor cannot show");
    // Has to come before the test against First, which at its usual 1 would refuse every empty
    // cell.
    if (gid == 0) return 0;
    if (gid < range.First) Refuse(path, where + " uses a tile from before the map's first tileset");
    if (range.Last && gid > *range.Last)
        Refuse(path, where + " uses gid " + std::to_string(gid) + ", past every tileset (the last tile is gid " +
                         std::to_string(*range.Last) + ")");
    // With First at 1, gid 8 gives tile 7, and gid 1 gives tile 0, the same as an empty cell.
    // Tiles of later tilesets carry on the numbering, as only the first tileset's firstgid is
    // taken off.
    return static_cast<long>(gid - range.First);
}

MapFile MapFromGids(long width, long height, const std::vector<uint32_t>& gids, const GidRange& range,
                    const std::string& path) {
    // The number of gids is not compared with width times height here; the rows go to MapFromRows
    // at whatever length the layer gave.
    std::vector<long> rows;
    for (size_t i = 0; i < gids.size(); ++i) rows.push_back(TileOf(gids[i], range, static_cast<long>(i), width, path));
    return MapFromRows(width, height, rows, path);
}

// The result line's notes on what the map editor's map leaves out or shows otherwise.
void NoteOrientation(const std::string& orientation, std::vector<std::string>* notes) {
    if (notes && !orientation.empty() && orientation != "orthogonal")
        notes->push_back((orientation == "isometric" ? "an " : "a ") + orientation +
                         " map, its cells kept on the map editor's square grid");
}

void NoteSkipped(const LayerPick& pick, std::vector<std::string>* notes) {
    if (notes && pick.Skipped > 0)
        notes->push_back(std::to_string(pick.Skipped) + " empty tile layer" + (pick.Skipped > 1 ? "s" : "") + " skipped");
}

void NoteLeftOut(const std::string& kind, const std::string& name, std::vector<std::string>* notes) {
    if (notes) notes->push_back(kind + " layer \"" + name + "\" left out");
}

// Tiled's gid of each cell, row by row.
std::vector<unsigned long> GidRows(const MapFile& map, const std::string& path) {
    std::vector<unsigned long> gids;
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x) {
            const int16_t cell = CellAt(map, x, y);
            // Gids have no room for negative cells: -1 would turn into gid 0, which reads back as
            // an empty cell.
            if (cell < 0)
                Refuse(path, "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " + std::to_string(cell) +
                                 ", which a Tiled map cannot hold");
            // Tile 0 becomes gid 1, so no cell is written as Tiled's empty 0. Reading takes the 1
            // off again.
            gids.push_back(static_cast<unsigned long>(cell) + 1);
        }
    return gids;
}

// Six gids at width 3 give "\n1,2,3,\n4,5,6\n": the last gid of a row keeps its comma before the
// line break, and only the last gid of the map has none.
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
    // Done first, so a cell that cannot be written is refused before any XML is built.
    const std::vector<unsigned long> gids = GidRows(map, path);
    pugi::xml_document doc;
    // Without a declaration node pugixml writes one of its own, but that one does not name the
    // encoding.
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
    // The only layer takes id 1, so 2 is the next one free.
    root.append_attribute("nextlayerid") = 2;
    root.append_attribute("nextobjectid") = 1;
    pugi::xml_node set = root.append_child("tileset");
    set.append_attribute("firstgid") = 1;
    set.append_attribute("name") = "tiles";
    set.append_attribute("tilewidth") = tileset.TileSize;
    set.append_attribute("tileheight") = tileset.TileSize;
    // ParseTmx needs this count to work out the last gid; without it a map read back has no upper
    // check on its gids.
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

namespace {

// The gids of a TMX layer's <data>, in whichever form it is stored.
LayerGids TmxLayerGids(const pugi::xml_node& data, size_t cells) {
    // A layer with no <data> comes in as a null node, whose attributes read as empty strings. It
    // falls through to the tile loop and gives no gids and no Reason.
    const std::string encoding = data.attribute("encoding").as_string();
    const std::string compression = data.attribute("compression").as_string();
    if (encoding == "csv") {
        LayerGids gids = CsvLayerGids(data.text().get(), cells);
        if (!compression.empty()) gids.Reason = "says its CSV layer is compressed, which Tiled never writes";
        return gids;
    }
    if (encoding == "base64") return Base64LayerGids(data.text().get(), compression, cells);
    LayerGids gids;
    if (!encoding.empty()) {
        gids.Reason = "stores its layer as " + encoding + ", which Tiled does not write";
        return gids;
    }
    // Runs while the count is at most `cells`, so it stops at one gid too many: for a map of 4
    // cells a fifth tile is kept and a sixth is not. A number over 32 bits is held at 0xFFFFFFFF,
    // whose flip bits make TileOf refuse it, where a plain cast could wrap it to a valid tile. A
    // tile without a gid reads as 0, an empty cell.
    for (pugi::xml_node tile = data.child("tile"); tile && gids.Gids.size() <= cells; tile = tile.next_sibling("tile"))
        gids.Gids.push_back(static_cast<uint32_t>(std::min<unsigned long long>(tile.attribute("gid").as_ullong(), 0xFFFFFFFFull)));
    return gids;
}

// The tile layers of `parent` and of its groups, in order; object and image layers noted.
void WalkTmxLayers(const pugi::xml_node& parent, size_t cells, LayerPick& pick, std::vector<std::string>* notes,
                   const std::string& path) {
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        const std::string kind = node.name(), name = node.attribute("name").as_string();
        if (kind == "layer") {
            // Looked for whatever the map's `infinite` attribute says: the tiles sit a level
            // lower, inside the chunks, where TmxLayerGids would not find them.
            if (node.child("data").child("chunk")) Refuse(path, "stores its layer in chunks, as an infinite map does");
            // An unreadable layer does not stop the walk; ParseTmx raises pick.Refusal once the
            // walk is over.
            pick.Offer(name, TmxLayerGids(node.child("data"), cells));
        } else if (kind == "objectgroup") {
            NoteLeftOut("object", name, notes);
        } else if (kind == "imagelayer") {
            NoteLeftOut("image", name, notes);
        } else if (kind == "group") {
            // The same pick is passed down, so layers inside groups are offered in document order
            // along with those outside.
            WalkTmxLayers(node, cells, pick, notes, path);
        }
    }
}

}  // namespace

MapFile ParseTmx(const std::string& text, const std::string& path, std::vector<std::string>* notes) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) Refuse(path, std::string("is not readable XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
    const pugi::xml_node root = doc.child("map");
    if (!root) Refuse(path, "is not a Tiled map (no <map> element)");
    if (root.attribute("infinite").as_int() != 0) Refuse(path, "is an infinite Tiled map; the map editor needs a fixed size");
    // Read as 64-bit numbers and checked before they are multiplied or narrowed to long below. A
    // missing attribute reads as 0.
    const long long width = root.attribute("width").as_llong(), height = root.attribute("height").as_llong();
    CheckMapSize(width, height, path);
    GidRange range;
    bool counted = true, first = true;
    unsigned long last = 0;
    for (pugi::xml_node set = root.child("tileset"); set; set = set.next_sibling("tileset")) {
        const unsigned long long firstGid = set.attribute("firstgid").as_ullong(1);
        if (first) range.First = static_cast<unsigned long>(std::min<unsigned long long>(firstGid, 0xFFFFFFFFull));
        first = false;
        // One tileset without a tilecount turns the upper check off for the whole map. Otherwise
        // the highest end wins, whatever the order: firstgid 1 with 100 tiles and firstgid 101
        // with 50 give 101 + 50 - 1 = 150.
        if (set.attribute("tilecount").empty()) counted = false;
        else last = std::max<unsigned long>(last, static_cast<unsigned long>(std::min<unsigned long long>(
                                                      firstGid + set.attribute("tilecount").as_ullong() - 1, 0xFFFFFFFFull)));
    }
    // A map with no tileset keeps the defaults: First at 1 and no Last.
    if (!first && counted) range.Last = last;
    NoteOrientation(root.attribute("orientation").as_string(), notes);
    LayerPick pick;
    WalkTmxLayers(root, static_cast<size_t>(width * height), pick, notes, path);
    if (!pick.Refusal.empty()) Refuse(path, pick.Refusal);
    if (!pick.Any) Refuse(path, "has no tile layer");
    NoteSkipped(pick, notes);
    return MapFromGids(static_cast<long>(width), static_cast<long>(height), pick.Gids, range, path);
}

std::string TiledJsonText(const MapFile& map, const TiledTileset& tileset, const std::string& path) {
    using Json = nlohmann::ordered_json;
    // ordered_json writes the keys in the order they are listed here.
    Json layer = {{"data", GidRows(map, path)}, {"height", map.Height}, {"id", 1}, {"name", "map"},
                  {"opacity", 1}, {"type", "tilelayer"}, {"visible", true}, {"width", map.Width},
                  {"x", 0}, {"y", 0}};
    Json set = {{"columns", tileset.Columns}, {"firstgid", 1}, {"image", tileset.Image},
                {"imageheight", tileset.ImageHeight}, {"imagewidth", tileset.ImageWidth}, {"margin", 0},
                {"name", "tiles"}, {"spacing", 0}, {"tilecount", tileset.Count},
                {"tileheight", tileset.TileSize}, {"tilewidth", tileset.TileSize}};
    // Json::array keeps `layers` and `tilesets` lists even with one entry, where bare braces round
    // a single value may be taken as the value itself. ParseTiledJson refuses a map without a
    // `layers` list.
    Json doc = {{"compressionlevel", -1}, {"height", map.Height}, {"infinite", false},
                {"layers", Json::array({layer})}, {"nextlayerid", 2}, {"nextobjectid", 1},
                {"orientation", "orthogonal"}, {"renderorder", "right-down"}, {"tiledversion", TiledVersion},
                {"tileheight", tileset.TileSize}, {"tilesets", Json::array({set})},
                {"tilewidth", tileset.TileSize}, {"type", "map"}, {"version", FormatVersion},
                {"width", map.Width}};
    // An indent of 1 also puts each gid on its own line. dump throws if a string, such as the
    // image name, is not valid UTF-8.
    return doc.dump(1) + "\n";
}

MapFile ParseTiledJson(const std::string& text, const std::string& path, std::vector<std::string>* notes) {
    const TiledJsonMap doc = ScanTiledJson(text, path);
    // An absent field gives the fallback, while one that is present but not a whole number is
    // refused. A missing width or height thus reaches CheckMapSize as 0.
    const auto whole = [&](const JsonWhole& field, const char* key, long fallback) {
        if (field.Is == JsonWhole::Kind::Other) Refuse(path, std::string("its \"") + key + "\" is not a whole number");
        return field.Is == JsonWhole::Kind::Whole ? field.Value : fallback;
    };
    if (!doc.HasLayerList) Refuse(path, "is not a Tiled JSON map (no \"layers\" list)");
    if (doc.Infinite) Refuse(path, "is an infinite Tiled map; the map editor needs a fixed size");
    const long width = whole(doc.Width, "width", 0), height = whole(doc.Height, "height", 0);
    CheckMapSize(width, height, path);
    const long firstGid = whole(doc.FirstGid, "firstgid", 1);
    // Must hold before the cast to unsigned long below, which would turn a negative firstgid into
    // a huge one.
    if (firstGid < 1) Refuse(path, "its first tileset has a firstgid below 1");
    if (!doc.Pick.Refusal.empty()) Refuse(path, doc.Pick.Refusal);
    if (doc.TileLayers == 0) Refuse(path, "has no tile layer");
    GidRange range{static_cast<unsigned long>(firstGid), std::nullopt};
    // A LastGid of 0 or less sets no bound; as a bound, 0 would refuse every tile.
    if (doc.TilesCounted && doc.LastGid > 0) range.Last = static_cast<unsigned long>(doc.LastGid);
    NoteOrientation(doc.Orientation, notes);
    for (const std::string& left : doc.LeftOut)
        if (notes) notes->push_back(left + " left out");
    NoteSkipped(doc.Pick, notes);
    return MapFromGids(width, height, doc.Pick.Gids, range, path);
}

}  // namespace moxil::convert
