// What the converter's fuzz targets share: each input goes to one reader as the bytes of a file.
// A refusal is the reader's answer to a bad file; anything else that escapes, or a sanitizer's
// report, is a finding. What a reader takes, written out and read again, must be the same.
#pragma once
#include <cstdint>
#include <string>

#include "convert/refusal.h"
#include "fuzz_harness.h"

namespace moxil::fuzzing {

template <typename Read, typename Write>
int FuzzReader(const uint8_t* data, size_t size, Read read, Write write) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto first = read(bytes);
        Check(read(write(first)) == first, "what a reader takes, written and read again, is the same");
    } catch (const convert::Refusal&) {
    }
    return 0;
}

}  // namespace moxil::fuzzing
