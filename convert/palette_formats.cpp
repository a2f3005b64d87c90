// Palette readers and writers. The suite's forms go through its own palette reader and writer,
// the values kept to the display's six bits.
#include "convert/palette_formats.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "convert/refusal.h"
#include "convert/whole_files.h"
#include "formats/palette_files.h"
#include "platform/errors.h"

namespace moxil::convert {
namespace {

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline splits at LF only, so dropping the CR makes CR LF and LF files read alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Three whole numbers 0..255 at the start of a line (anything after them is a colour's name).
bool ParseRgb(const std::string& line, int (&rgb)[3]) {
    std::istringstream in(line);
    for (int& v : rgb)
        if (!(in >> v) || v < 0 || v > 255) return false;
    // The third number must be followed by a blank or the line's end, so "1 2 3x" and "1 2 3.5"
    // are not colours.
    const int after = in.peek();
    return after == EOF || after == ' ' || after == '\t';
}

void AddEntry(DacPalette& palette, PaletteReport& report, const std::string& line, size_t lineNumber,
              const std::string& path) {
    // Tested before the entry is stored, so Count is a valid index at the end of this function.
    if (report.Count == 256) Refuse(path, "holds more than 256 colours");
    int rgb[3] = {0, 0, 0};
    if (!ParseRgb(line, rgb)) Refuse(path, "line " + std::to_string(lineNumber) + " is not a colour of three values 0..255");
    const Rgb6 entry{Narrow8(rgb[0]), Narrow8(rgb[1]), Narrow8(rgb[2])};
    // A value that does not survive narrowing and widening back is one that six bits cannot hold
    // exactly.
    if (Widen6(entry.R) != rgb[0] || Widen6(entry.G) != rgb[1] || Widen6(entry.B) != rgb[2]) {
        if (report.Rounded++ == 0) {
            // Count has not moved on yet, so it is still this colour's entry: if the third colour
            // is the first to be rounded, FirstRounded is 2.
            report.FirstRounded = report.Count;
            for (int i = 0; i < 3; ++i) report.FirstRgb[i] = static_cast<uint8_t>(rgb[i]);
        }
    }
    palette[static_cast<size_t>(report.Count++)] = entry;
}

// A value as the display keeps it: its low six bits.
uint8_t Six(int16_t value) { return static_cast<uint8_t>(value & 63); }

// Gives the widened 8-bit values, which both text writers share.
std::string Rgb8(const Rgb6& c, const char* separator) {
    return std::to_string(Widen6(c.R)) + separator + std::to_string(Widen6(c.G)) + separator + std::to_string(Widen6(c.B));
}

}  // namespace

std::string ReportText(const PaletteReport& report) {
    std::string text = std::to_string(report.Count) + (report.Count == 1 ? " colour" : " colours");
    // A file of 16 colours reads "16 colours from the file, entries 16..255 the interface
    // palette's".
    if (report.Count < 256)
        text += " from the file, entries " + std::to_string(report.Count) + "..255 the interface palette's";
    if (report.Rounded > 0) {
        // Only the first rounded colour is spelled out, its 8-bit values beside the 6-bit ones
        // they became.
        text += "; " + std::to_string(report.Rounded) + (report.Rounded == 1 ? " colour" : " colours") +
                " rounded to the palette's 6 bits a value, the first entry " + std::to_string(report.FirstRounded) +
                " (" + std::to_string(report.FirstRgb[0]) + " " + std::to_string(report.FirstRgb[1]) + " " +
                std::to_string(report.FirstRgb[2]) + " as " + std::to_string(Narrow8(report.FirstRgb[0])) + " " +
                std::to_string(Narrow8(report.FirstRgb[1])) + " " + std::to_string(Narrow8(report.FirstRgb[2])) + ")";
    }
    return text;
}

// A search backwards from position 0 can match only at the very start. This tests just the prefix;
// ParseJasc wants the whole line.
bool IsJascText(const std::string& bytes) { return bytes.rfind("JASC-PAL", 0) == 0; }

DacPalette ReadAnyPalette(const std::string& path) {
    if (std::filesystem::path(path).extension() == ".gpl") return ParseGpl(ReadWholeFile(path), path);
    const std::string bytes = ReadWholeFile(path);
    // JASC and the suite share the .pal extension, so the bytes have to decide between them.
    return IsJascText(bytes) ? ParseJasc(bytes, path) : SuitePalette(bytes, path);
}

DacPalette SuitePalette(const std::string& bytes, const std::string& path) {
    // The entries the file gives over the interface palette, as the display takes them.
    DacPalette palette = DefaultPalette();
    const Parsed<PaletteFile> file = ParsePaletteFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (file.Status == ReadStatus::Failed) RefuseFor(file.Why, path, "palette");
    if (file.Value.Count == 0) Refuse(path, "holds no palette entries");
    for (int i = 0; i < file.Value.Count; ++i) {
        // The text form runs downwards from entry 255, the others upwards from 0. A text file of
        // 16 colours therefore fills entries 255 to 240 and leaves 0 to 239 as the interface
        // palette has them.
        const int entry = file.Value.Form == PaletteForm::Text ? 255 - i : i;
        const auto& rgb = file.Value.Entries[static_cast<size_t>(entry)];
        palette[static_cast<size_t>(entry)] = {Six(rgb[0]), Six(rgb[1]), Six(rgb[2])};
    }
    return palette;
}

void WriteSuitePalette(const std::string& path, const DacPalette& palette) {
    CheckWrite(SavePaletteText(path, palette), path, "palette");
}

DacPalette ParseGpl(const std::string& text, const std::string& path, PaletteReport* report) {
    const std::vector<std::string> lines = Lines(text);
    if (lines.empty() || lines[0] != "GIMP Palette") Refuse(path, "is not a GIMP palette (no \"GIMP Palette\" line)");
    DacPalette palette = DefaultPalette();
    // Filled locally and copied out at the end, so a refused file leaves the caller's report
    // untouched.
    PaletteReport read;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The blank test must come first: it also catches the empty line, which has no line[0] to
        // compare. Header and comment lines are skipped wherever they stand.
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#' || line.rfind("Name:", 0) == 0 ||
            line.rfind("Columns:", 0) == 0)
            continue;
        // Messages count lines from 1, the vector from 0.
        AddEntry(palette, read, line, i + 1, path);
    }
    if (read.Count == 0) Refuse(path, "holds no colours");
    if (report) *report = read;
    return palette;
}

std::string GplText(const DacPalette& palette, const std::string& name) {
    std::string text = "GIMP Palette\nName: " + name + "\nColumns: 16\n#\n";
    // The tab ends the third number, so ParseRgb accepts the line and ignores the name after it.
    for (int i = 0; i < 256; ++i) text += Rgb8(palette[static_cast<size_t>(i)], " ") + "\tIndex " + std::to_string(i) + "\n";
    return text;
}

DacPalette ParseJasc(const std::string& text, const std::string& path, PaletteReport* report) {
    const std::vector<std::string> lines = Lines(text);
    if (lines.size() < 3 || lines[0] != "JASC-PAL" || lines[1] != "0100")
        Refuse(path, "is not a JASC palette (no \"JASC-PAL\" and \"0100\" lines)");
    const std::string& countText = lines[2];
    // Digits only, and at most three of them, so stoi can neither throw nor overflow. A sign or a
    // blank is refused here; 0 and 257 to 999 are refused by the range check below.
    if (countText.empty() || countText.size() > 3 || countText.find_first_not_of("0123456789") != std::string::npos)
        Refuse(path, "line 3 is not a colour count");
    const int declared = std::stoi(countText);
    if (declared < 1 || declared > 256) Refuse(path, "declares " + countText + " colours; a palette holds 1..256");
    // Three header lines precede the colours: a count of 16 needs at least 19 lines. Lines past
    // the declared count are ignored.
    if (lines.size() < 3 + static_cast<size_t>(declared))
        Refuse(path, "ends before its " + countText + " colours");
    DacPalette palette = DefaultPalette();
    PaletteReport read;
    for (size_t i = 3; i < 3 + static_cast<size_t>(declared); ++i) AddEntry(palette, read, lines[i], i + 1, path);
    if (report) *report = read;
    return palette;
}

std::string JascText(const DacPalette& palette) {
    std::string text = "JASC-PAL\r\n0100\r\n256\r\n";
    for (const Rgb6& entry : palette) text += Rgb8(entry, " ") + "\r\n";
    return text;
}

}  // namespace moxil::convert
