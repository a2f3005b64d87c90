// PNG files by name, through the suite's file services: whether a file is a PNG, its bytes for
// the PNG reader, and an indexed PNG written as every other file is (beside the old file, then
// replacing it). Failures go to the installed error handler.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/png.h"

namespace moxil {

enum class PngProbe {
    Png,         // the file begins with the PNG signature
    Other,       // it does not (a file shorter than the signature included)
    Unreadable,  // it could not be opened or read; the error has been raised
};
PngProbe ProbePngFile(const std::string& name);

// The first `limit` bytes of the file (all of a shorter one); false after an error.
bool ReadFileBytes(const std::string& name, size_t limit, std::string& bytes);

// Width x height palette indices (row by row) as an 8-bit indexed PNG in `palette`; false when
// nothing was written.
bool SaveIndexedPng(const std::string& name, int width, int height, const uint8_t* pixels, const DacPalette& palette);

}  // namespace moxil
