// Palettes: the suite's .pal in its three forms (read by the suite's own parser, written as
// it saves them), GIMP's .gpl and JASC's .pal. The suite's entries are 6-bit; the other formats'
// 8-bit values come from the display's widening, and go back by rounding, so a round trip keeps
// every entry.
#pragma once
#include <cstdint>
#include <string>

#include "formats/colour_match.h"
#include "platform/png.h"

namespace moxil::convert {

// The suite's interface palette: the colours tiles are shown in unless another palette is named.
const DacPalette& DefaultPalette();

bool IsJascText(const std::string& bytes);
// Any palette the converter reads: .gpl by its name, JASC by its first line, otherwise the
// suite's forms. Entries a file does not give keep the interface palette's colours, as they do
// when the suite loads a short palette over its own.
DacPalette ReadAnyPalette(const std::string& path);
// The suite's forms, from a file's bytes.
DacPalette SuitePalette(const std::string& bytes, const std::string& path);
// The suite's text form, entry 255 first.
void WriteSuitePalette(const std::string& path, const DacPalette& palette);

// What a GIMP or JASC palette gave: how many colours, and which of them the 6-bit entries could
// not hold exactly.
struct PaletteReport {
    int Count = 0;
    int Rounded = 0;
    int FirstRounded = -1;  // the entry of the first rounded colour
    uint8_t FirstRgb[3] = {0, 0, 0};
};
// The report's words for a result line: the colours from the file, the entries left as the
// interface palette's, and the rounding.
std::string ReportText(const PaletteReport& report);

DacPalette ParseGpl(const std::string& text, const std::string& path, PaletteReport* report = nullptr);
std::string GplText(const DacPalette& palette, const std::string& name);
DacPalette ParseJasc(const std::string& text, const std::string& path, PaletteReport* report = nullptr);
std::string JascText(const DacPalette& palette);

}  // namespace moxil::convert
