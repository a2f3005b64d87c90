// Number conversions of the original language: rounding into 16-bit integers (halves to even),
// STR$-style text with a blank where a positive sign would go, and the PRINT #-style text that
// files carry (the same with one trailing blank).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace moxil {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as a plain integer.
long RoundHalfEven(double value);
// Whether a value rounds into a 16-bit variable.
bool FitsInt16(double value);
// The same stored into a 16-bit variable: out of range is an overflow error and gives 0.
int16_t CInt(double value);

// "12" -> " 12", "-3" -> "-3", 0.5 -> " .5": the language's STR$ of a single-precision value.
std::string Str(double value);
// A number as PRINT # writes it to a file: Str(value) and one trailing blank.
std::string PrintNumber(double value);
// The language's VAL: the number at the start of the text (blanks skipped), 0 when there is none.
double Val(std::string_view text);

}  // namespace moxil
