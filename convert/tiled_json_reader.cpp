// The Tiled JSON pass: nlohmann's SAX events walked with a stack of what each open object or
// list is (the map, a layer list, a layer, a layer's cells, the tileset list, a tileset, or
// something the converter passes over), one entry a nesting level. Each layer is read into its
// own record while it is open, so a group's layers inside it keep theirs apart, and handed to the
// layer pick when it closes.
#include "convert/tiled_json_reader.h"

#include <nlohmann/json.hpp>

#include "convert/refusal.h"
#include "formats/text_files.h"

namespace moxil::convert {
namespace {

using Json = nlohmann::json;

// Deeper nesting than any Tiled map has is refused before it is walked.
constexpr size_t MaxJsonDepth = 32;

// What an open object or list is.
enum class Role { Map, Layers, Layer, Cells, Tilesets, Tileset, Other };

// What the next value fills.
enum class Slot {
    Map, Width, Height, Infinite, Orientation, Layers, Tilesets, Layer, LayerType, LayerName, LayerData,
    LayerEncoding, LayerCompression, GroupLayers, Cell, Tileset, FirstGid, TileCount, None
};

// A layer as far as it has been read.
struct OpenLayer {
    std::string Type, Name, Encoding, Compression;
    bool DataIsList = false, DataIsText = false, DataOther = false;
    std::string Text;            // base64 data
    std::vector<uint32_t> Gids;  // list data, at most one past the map editor's cell limit
    std::string Reason;          // the first thing in the list that is no tile number
};

// A tileset's firstgid and tilecount as far as they have been read.
struct OpenTileset {
    JsonWhole FirstGid, TileCount;
};

class Scanner : public nlohmann::json_sax<Json> {
public:
    Scanner(TiledJsonMap& map, const std::string& path) : Map(map), Path(path) {}

    bool null() override { return Scalar(Value::Other); }
    bool boolean(bool value) override { return Scalar(value ? Value::Other : Value::False); }
    bool number_integer(number_integer_t value) override {
        return value >= 0 ? Scalar(Value::Whole, static_cast<unsigned long long>(value)) : Scalar(Value::Negative, 0, value);
    }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(Value::Whole, value); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(Value::Other); }
    bool string(string_t& value) override {
        Text = &value;
        return Scalar(Value::String);
    }
    bool binary(binary_t&) override { return Scalar(Value::Other); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Frame& frame = Stack.back();
        frame.Next = Slot::None;
        if (frame.Is == Role::Map) {
            if (name == "width") frame.Next = Slot::Width;
            else if (name == "height") frame.Next = Slot::Height;
            else if (name == "infinite") frame.Next = Slot::Infinite;
            else if (name == "orientation") frame.Next = Slot::Orientation;
            else if (name == "layers") frame.Next = Slot::Layers;
            else if (name == "tilesets") frame.Next = Slot::Tilesets;
        } else if (frame.Is == Role::Layer) {
            if (name == "type") frame.Next = Slot::LayerType;
            else if (name == "name") frame.Next = Slot::LayerName;
            else if (name == "data") frame.Next = Slot::LayerData;
            else if (name == "encoding") frame.Next = Slot::LayerEncoding;
            else if (name == "compression") frame.Next = Slot::LayerCompression;
            else if (name == "layers") frame.Next = Slot::GroupLayers;
        } else if (frame.Is == Role::Tileset) {
            if (name == "firstgid") frame.Next = Slot::FirstGid;
            else if (name == "tilecount") frame.Next = Slot::TileCount;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        Refuse(Path, std::string("is not readable JSON: ") + e.what());
    }

private:
    enum class Value { Whole, Negative, False, String, Other, Container };

    struct Frame {
        Role Is;
        Slot Next = Slot::None;  // in an object: what the value of the last key fills
        size_t Count = 0;        // in a list: the entries so far
    };

    // The slot the value now arriving fills, as its parent says.
    Slot Take() {
        if (Stack.empty()) return Slot::Map;
        Frame& frame = Stack.back();
        switch (frame.Is) {
            case Role::Layers: return Slot::Layer;
            case Role::Cells: return Slot::Cell;
            case Role::Tilesets: return Slot::Tileset;
            case Role::Map:
            case Role::Layer:
            case Role::Tileset: return frame.Next;
            case Role::Other: return Slot::None;
        }
        return Slot::None;
    }

    static void SetWhole(JsonWhole& field, Value kind, unsigned long long whole, long long negative) {
        field.Is = kind == Value::Whole || kind == Value::Negative ? JsonWhole::Kind::Whole : JsonWhole::Kind::Other;
        field.Value = kind == Value::Negative ? static_cast<long>(negative)
                      : whole > 0xFFFFFFFFull ? 0xFFFFFFFFL + 1
                                              : static_cast<long>(whole);
    }

    std::string TextOf(Value kind) const { return kind == Value::String ? *Text : std::string(); }

    // Records a value (a scalar, or the kind of a container about to open) where it belongs.
    void Place(Slot slot, Value kind, unsigned long long whole, long long negative) {
        switch (slot) {
            case Slot::Width: SetWhole(Map.Width, kind, whole, negative); break;
            case Slot::Height: SetWhole(Map.Height, kind, whole, negative); break;
            case Slot::Infinite: Map.Infinite = kind != Value::False; break;
            case Slot::Orientation: Map.Orientation = TextOf(kind); break;
            case Slot::FirstGid: SetWhole(Tilesets.back().FirstGid, kind, whole, negative); break;
            case Slot::TileCount: SetWhole(Tilesets.back().TileCount, kind, whole, negative); break;
            case Slot::LayerType: Layers.back().Type = TextOf(kind); break;
            case Slot::LayerName: Layers.back().Name = TextOf(kind); break;
            case Slot::LayerEncoding: Layers.back().Encoding = TextOf(kind); break;
            case Slot::LayerCompression: Layers.back().Compression = TextOf(kind); break;
            case Slot::LayerData: {  // a later "data" replaces an earlier one
                OpenLayer& layer = Layers.back();
                layer.Gids.clear();
                layer.Reason.clear();
                layer.DataIsList = false;
                layer.DataIsText = kind == Value::String;
                layer.DataOther = kind != Value::String && kind != Value::Container;
                layer.Text = TextOf(kind);
                break;
            }
            case Slot::Cell: {
                OpenLayer& layer = Layers.back();
                if (!layer.Reason.empty()) break;
                if (kind != Value::Whole) layer.Reason = "its layer data holds something other than tile numbers";
                else if (static_cast<long>(layer.Gids.size()) == MaxMapCells) layer.Reason = "its layer holds more than 32,768 cells";
                else if (whole > 0xFFFFFFFFull) layer.Reason = "its layer data holds a number beyond any tile";
                else layer.Gids.push_back(static_cast<uint32_t>(whole));
                break;
            }
            case Slot::Layers:  // a later list replaces an earlier one
                Map.HasLayerList = false;
                Map.TileLayers = 0;
                Map.Pick = LayerPick{};
                Map.LeftOut.clear();
                break;
            case Slot::Tilesets:
                Map.FirstGid = JsonWhole{};
                Map.TilesCounted = true;
                Map.LastGid = 0;
                FirstTileset = true;
                break;
            case Slot::Map:
            case Slot::Layer:
            case Slot::GroupLayers:
            case Slot::Tileset:
            case Slot::None: break;
        }
    }

    bool Scalar(Value kind, unsigned long long whole = 0, long long negative = 0) {
        Place(Take(), kind, whole, negative);
        return true;
    }

    bool Open(bool object) {
        if (Stack.size() >= MaxJsonDepth)
            Refuse(Path, "nests deeper than " + std::to_string(MaxJsonDepth) + " levels, which no Tiled map does");
        const Slot slot = Take();
        Place(slot, Value::Container, 0, 0);
        Role role = Role::Other;
        if (object && slot == Slot::Map) role = Role::Map;
        if (object && slot == Slot::Tileset) {
            role = Role::Tileset;
            Tilesets.emplace_back();
        }
        if (object && slot == Slot::Layer) {
            role = Role::Layer;
            Layers.emplace_back();
        }
        if (!object && slot == Slot::Layers) {
            role = Role::Layers;
            Map.HasLayerList = true;
        }
        if (!object && slot == Slot::GroupLayers) role = Role::Layers;
        if (!object && slot == Slot::Tilesets) role = Role::Tilesets;
        if (!object && slot == Slot::LayerData) {
            role = Role::Cells;
            Layers.back().DataIsList = true;
        }
        Stack.push_back(Frame{role});
        return true;
    }

    bool Close() {
        const Role closed = Stack.back().Is;
        Stack.pop_back();
        if (closed == Role::Layer) CloseLayer();
        if (closed == Role::Tileset) CloseTileset();
        return true;
    }

    // A tile layer goes to the pick; an object or image layer is noted as left out.
    void CloseLayer() {
        OpenLayer layer = std::move(Layers.back());
        Layers.pop_back();
        if (layer.Type == "objectgroup") Map.LeftOut.push_back("object layer \"" + layer.Name + "\"");
        if (layer.Type == "imagelayer") Map.LeftOut.push_back("image layer \"" + layer.Name + "\"");
        if (layer.Type != "tilelayer") return;
        ++Map.TileLayers;
        LayerGids gids;
        if (layer.DataIsList) {
            gids.Gids = std::move(layer.Gids);
            gids.Reason = layer.Reason;
        } else if (layer.DataIsText && layer.Encoding == "base64") {
            gids = Base64LayerGids(layer.Text, layer.Compression, static_cast<size_t>(MaxMapCells));
        } else if (layer.DataIsText) {
            gids.Reason = "stores its layer as text that is not base64, which Tiled does not write";
        } else if (layer.DataOther) {
            gids.Reason = "stores its layer in another form than a list of tile numbers or base64";
        }
        Map.Pick.Offer(layer.Name, std::move(gids));
    }

    void CloseTileset() {
        const OpenTileset set = Tilesets.back();
        Tilesets.pop_back();
        if (FirstTileset) Map.FirstGid = set.FirstGid;
        FirstTileset = false;
        if (set.TileCount.Is != JsonWhole::Kind::Whole || set.FirstGid.Is != JsonWhole::Kind::Whole) {
            Map.TilesCounted = false;
            return;
        }
        Map.LastGid = std::max(Map.LastGid, set.FirstGid.Value + set.TileCount.Value - 1);
    }

    TiledJsonMap& Map;
    const std::string& Path;
    std::vector<Frame> Stack;
    std::vector<OpenLayer> Layers;  // the layers open now, a group's outside its own
    std::vector<OpenTileset> Tilesets;
    bool FirstTileset = true;
    const string_t* Text = nullptr;  // the string value being placed
};

}  // namespace

TiledJsonMap ScanTiledJson(const std::string& text, const std::string& path) {
    TiledJsonMap map;
    Scanner scanner(map, path);
    Json::sax_parse(text.begin(), text.end(), &scanner);
    return map;
}

}  // namespace moxil::convert
