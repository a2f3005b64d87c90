// The Tiled JSON pass: nlohmann's SAX events walked with a stack of what each open object or
// list is (the map, its layer list, a layer, a layer's cells, the tileset list, the first
// tileset, or something the converter passes over), one entry a nesting level.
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
enum class Role { Map, Layers, Layer, Cells, Tilesets, FirstTileset, Other };

// What the next value fills.
enum class Slot { Map, Width, Height, Infinite, Layers, Tilesets, Layer, LayerType, LayerData, Cell, FirstTileset, FirstGid, None };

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
    bool string(string_t& value) override { return Scalar(value == "tilelayer" ? Value::TileLayer : Value::Other); }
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
            else if (name == "layers") frame.Next = Slot::Layers;
            else if (name == "tilesets") frame.Next = Slot::Tilesets;
        } else if (frame.Is == Role::Layer) {
            if (name == "type") frame.Next = Slot::LayerType;
            else if (name == "data") frame.Next = Slot::LayerData;
        } else if (frame.Is == Role::FirstTileset && name == "firstgid") {
            frame.Next = Slot::FirstGid;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        Refuse(Path, std::string("is not readable JSON: ") + e.what());
    }

private:
    enum class Value { Whole, Negative, False, TileLayer, Other, Container };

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
            case Role::Tilesets: return frame.Count++ == 0 ? Slot::FirstTileset : Slot::None;
            case Role::Map:
            case Role::Layer:
            case Role::FirstTileset: return frame.Next;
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

    // Records a value (a scalar, or the kind of a container about to open) where it belongs.
    void Place(Slot slot, Value kind, unsigned long long whole, long long negative) {
        switch (slot) {
            case Slot::Width: SetWhole(Map.Width, kind, whole, negative); break;
            case Slot::Height: SetWhole(Map.Height, kind, whole, negative); break;
            case Slot::FirstGid: SetWhole(Map.FirstGid, kind, whole, negative); break;
            case Slot::Infinite: Map.Infinite = kind != Value::False; break;
            case Slot::LayerType: LayerIsTiles = kind == Value::TileLayer; break;
            case Slot::LayerData: Layer = TiledJsonLayer{}; break;
            case Slot::Cell:
                if (Layer.NotTileNumber || Layer.TooManyCells) break;
                if (kind != Value::Whole) Layer.NotTileNumber = true;
                else if (static_cast<long>(Layer.Gids.size()) == MaxMapCells) Layer.TooManyCells = true;
                else Layer.Gids.push_back(static_cast<unsigned long>(whole));
                break;
            case Slot::Layers:  // a later list replaces an earlier one
                Map.HasLayerList = false;
                Map.TileLayers = 0;
                Map.Layer = TiledJsonLayer{};
                break;
            case Slot::Tilesets: Map.FirstGid = JsonWhole{}; break;
            case Slot::Map:
            case Slot::Layer:
            case Slot::FirstTileset:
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
        if (object && slot == Slot::FirstTileset) role = Role::FirstTileset;
        if (object && slot == Slot::Layer) {
            role = Role::Layer;
            Layer = TiledJsonLayer{};
            LayerIsTiles = false;
        }
        if (!object && slot == Slot::Layers) {
            role = Role::Layers;
            Map.HasLayerList = true;
        }
        if (!object && slot == Slot::Tilesets) role = Role::Tilesets;
        if (!object && slot == Slot::LayerData) {
            role = Role::Cells;
            Layer.DataIsList = true;
        }
        Stack.push_back(Frame{role});
        return true;
    }

    bool Close() {
        const Role closed = Stack.back().Is;
        Stack.pop_back();
        // A layer's cells are kept only when it is the map's first tile layer.
        if (closed == Role::Layer && LayerIsTiles && ++Map.TileLayers == 1) Map.Layer = std::move(Layer);
        return true;
    }

    TiledJsonMap& Map;
    const std::string& Path;
    std::vector<Frame> Stack;
    TiledJsonLayer Layer;  // the layer being read
    bool LayerIsTiles = false;
};

}  // namespace

TiledJsonMap ScanTiledJson(const std::string& text, const std::string& path) {
    TiledJsonMap map;
    Scanner scanner(map, path);
    Json::sax_parse(text.begin(), text.end(), &scanner);
    return map;
}

}  // namespace moxil::convert
