// Readers for the text sources: glyph grids, the palette table, legends and pictures.
// Outside a block, blank lines and lines starting with '#' are comments; inside a block every
// line is data, so '#' can be a set pixel or a legend character there.
#include <cctype>
#include <sstream>

#include "assets/generator/assets.h"

namespace moxil::assets {
namespace {

// Turns the text sources into font bytes, a palette, pictures, the wallpaper and the map. Each
// parser wraps its text in a LineReader and loops on NextStatement; the block formats then take
// raw lines with Data, and both move the same Next cursor. Malformed input ends in a SourceError,
// so no partial result is returned. Errors raised through Fail carry a line number, while the
// completeness checks after the loops give only the source name and what is absent.
struct LineReader {
    std::vector<std::string> Lines;
    std::string Name;
    size_t Next = 0;

    LineReader(const std::string& text, std::string name) : Name(std::move(name)) {
        std::string line;
        std::istringstream in(text);
        while (std::getline(in, line)) {
            // getline leaves the carriage return of a Windows line end in place, so it is dropped
            // here.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Lines.push_back(line);
        }
    }
    bool Done() const { return Next >= Lines.size(); }
    // The next line that is not a comment, for use between blocks.
    bool NextStatement(std::string& line) {
        while (!Done()) {
            line = Lines[Next++];
            size_t start = line.find_first_not_of(" \t");
            // The npos test has to come first, since a blank line has no character to look at. A
            // comment may be indented.
            if (start == std::string::npos || line[start] == '#') continue;
            return true;
        }
        return false;
    }
    std::string Data() {
        // An unclosed block ends here, which is what stops the loops that wait for "end".
        if (Done()) Fail("unexpected end of file");
        return Lines[Next++];
    }
    [[noreturn]] void Fail(const std::string& what) const {
        // Next already points past the line just read, so this zero-based index equals that line's
        // number counted from 1.
        throw SourceError(Name + ":" + std::to_string(Next) + ": " + what);
    }
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

int Number(const LineReader& reader, const std::string& word, int lo, int hi) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(word, &used);
    } catch (const std::exception&) {
        // stoi throws both when there are no digits and when the value overflows int; both are
        // reported with the same message.
        reader.Fail("not a number: " + word);
    }
    // stoi stops quietly at the first character it can't use: "12x" gives 12 with used = 2, and
    // the length test rejects it.
    if (used != word.size() || value < lo || value > hi)
        reader.Fail("number out of range " + std::to_string(lo) + ".." + std::to_string(hi) + ": " + word);
    return value;
}

// Only the right end is trimmed, because leading characters set the column of each pixel in a row.
std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

}  // namespace

FontBytes ParseFont(const std::string& text, const std::string& name) {
    LineReader reader(text, name);
    FontBytes font{};
    std::array<bool, 91> seen{};
    std::string line;
    while (reader.NextStatement(line)) {
        auto words = Words(line);
        if (words.size() < 2 || words[0] != "char") reader.Fail("expected 'char CODE NAME'");
        int code = Number(reader, words[1], 32, 122);
        // The range check in Number keeps code - 32 within 0..90, so it can index seen directly.
        if (seen[code - 32]) reader.Fail("glyph defined twice");
        seen[code - 32] = true;
        for (int r = 0; r < 8; ++r) {
            std::string row = Trimmed(reader.Data());
            if (row.size() > 8) reader.Fail("glyph row wider than 8 pixels");
            uint8_t bits = 0;
            for (size_t b = 0; b < row.size(); ++b) {
                // The leftmost character goes to bit 0, the order the contact sheet's Text reads:
                // "#.#" gives 1 + 4 = 5. A short row leaves its right-hand pixels clear.
                if (row[b] == '#') bits = static_cast<uint8_t>(bits | (1u << b));
                else if (row[b] != '.') reader.Fail("glyph rows hold only '#' and '.'");
            }
            font[static_cast<size_t>(code - 32) * 8 + r] = bits;
        }
    }
    // Each code from 32 to 122 must have been defined; a gap is an error, not a blank glyph.
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) throw SourceError(name + ": no glyph for code " + std::to_string(i + 32));
    // Code 123 keeps its four rows in the file but has no glyph: they stay zero.
    return font;
}

DacPalette ParsePalette(const std::string& text, const std::string& name) {
    LineReader reader(text, name);
    DacPalette palette{};
    std::array<bool, 256> seen{};
    std::string line;
    while (reader.NextStatement(line)) {
        auto words = Words(line);
        if (words.size() != 4) reader.Fail("expected 'INDEX RED GREEN BLUE'");
        int index = Number(reader, words[0], 0, 255);
        if (seen[index]) reader.Fail("entry defined twice");
        seen[index] = true;
        // Components are limited to 0..63, the six-bit range of the VGA DAC, not 0..255.
        palette[index] = {static_cast<uint8_t>(Number(reader, words[1], 0, 63)),
                          static_cast<uint8_t>(Number(reader, words[2], 0, 63)),
                          static_cast<uint8_t>(Number(reader, words[3], 0, 63))};
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) throw SourceError(name + ": no entry " + std::to_string(i));
    return palette;
}

std::map<std::string, Picture> ParsePictures(const std::string& text, const std::string& name) {
    LineReader reader(text, name);
    // The legend lasts for the whole text. A later legend block adds to it or replaces entries,
    // which affects only the pictures below it.
    std::map<char, int> legend{{'.', Transparent}};
    std::map<std::string, Picture> pictures;
    std::string line;
    while (reader.NextStatement(line)) {
        auto words = Words(line);
        if (words.size() == 1 && words[0] == "legend") {
            for (std::string entry; (entry = Trimmed(reader.Data())) != "end";) {
                auto parts = Words(entry);
                if (parts.size() < 2 || parts[0].size() != 1) reader.Fail("expected 'CHAR INDEX [note]'");
                legend[parts[0][0]] = Number(reader, parts[1], 0, 255);
            }
        } else if (words.size() == 2 && (words[0] == "icon" || words[0] == "tile")) {
            // Icons and tiles share one map, so a name can be used once across both kinds.
            if (pictures.count(words[1])) reader.Fail("picture defined twice: " + words[1]);
            std::vector<std::string> rows;
            for (std::string row; (row = Trimmed(reader.Data())) != "end";) rows.push_back(row);
            if (rows.empty()) reader.Fail("empty picture");
            size_t width = 0;
            for (auto& row : rows) width = std::max(width, row.size());
            // The widest row sets the width, and starting out Transparent fills the right end of
            // shorter rows.
            Picture picture(static_cast<int>(width), static_cast<int>(rows.size()), Transparent);
            for (size_t y = 0; y < rows.size(); ++y)
                for (size_t x = 0; x < rows[y].size(); ++x) {
                    auto found = legend.find(rows[y][x]);
                    if (found == legend.end())
                        reader.Fail(std::string("character not in the legend: ") + rows[y][x]);
                    picture.Set(static_cast<int>(x), static_cast<int>(y), found->second);
                }
            pictures[words[1]] = picture;
        } else {
            reader.Fail("expected 'legend', 'icon NAME' or 'tile NAME'");
        }
    }
    return pictures;
}

Picture ParseWallpaper(const std::string& text, const std::string& name, int top) {
    LineReader reader(text, name);
    Picture picture(15, 15, top);
    std::string line;
    int y = 0;
    while (reader.NextStatement(line)) {
        line = Trimmed(line);
        // The row count is tested before any pixel is set, so a sixteenth row is refused instead
        // of being drawn below the picture.
        if (y >= 15 || line.size() != 15) reader.Fail("the wallpaper is 15 rows of 15 digits");
        for (int x = 0; x < 15; ++x) {
            char c = line[static_cast<size_t>(x)];
            if (c < '0' || c > '4') reader.Fail("wallpaper shades are the digits 0..4");
            // Digits count down from top: with top = 30, '0' gives 30 and '3' gives 27.
            picture.Set(x, y, top - (c - '0'));
        }
        ++y;
    }
    if (y != 15) throw SourceError(name + ": the wallpaper is 15 rows of 15 digits");
    return picture;
}

MapSource ParseMap(const std::string& text, const std::string& name) {
    LineReader reader(text, name);
    MapSource map;
    std::string line;
    while (reader.NextStatement(line)) {
        auto words = Words(line);
        if (words.size() == 1 && words[0] == "legend") {
            for (std::string entry; (entry = Trimmed(reader.Data())) != "end";) {
                auto parts = Words(entry);
                if (parts.size() != 2 || parts[0].size() != 1) reader.Fail("expected 'CHAR TILENAME'");
                map.Legend[parts[0][0]] = parts[1];
            }
        } else if (words.size() == 1 && words[0] == "map") {
            for (std::string row; (row = Trimmed(reader.Data())) != "end";) {
                // Each row is compared with the first one, so the map is a rectangle even when
                // several map blocks add to it.
                if (!map.Rows.empty() && row.size() != map.Rows[0].size()) reader.Fail("map rows differ in length");
                // A character must be in the legend before the row that uses it. The tile names
                // themselves are not looked up here.
                for (char c : row)
                    if (!map.Legend.count(c)) reader.Fail(std::string("character not in the legend: ") + c);
                map.Rows.push_back(row);
            }
        } else {
            reader.Fail("expected 'legend' or 'map'");
        }
    }
    if (map.Rows.empty()) throw SourceError(name + ": no map");
    return map;
}

}  // namespace moxil::assets
