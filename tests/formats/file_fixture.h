// What the file-format tests share: a fresh directory, a handler that counts run-time errors,
// and builders for the bytes of block-save files and block images.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "support/temp_dir.h"

namespace moxil::testing {

inline int ErrorsSeen = 0;

class FileFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorsSeen = 0;
        InstallErrorHandler([] { ++ErrorsSeen; });
    }
    void TearDown() override { ResetErrors(); }
    TempDir Dir;
};

inline std::string Word(int value) {
    const auto v = static_cast<uint16_t>(value);
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// A block-save file: 253, segment, offset, the stated length (the data's own unless given).
inline std::string BlockSaveBytes(const std::string& data, long statedLength = -1) {
    return std::string(1, '\xFD') + Word(0xA000) + Word(0) +
           Word(static_cast<int>(statedLength < 0 ? static_cast<long>(data.size()) : statedLength)) + data;
}

// A block image of w x h pixels whose pixel (x, y) has colour (x + 3y + seed) mod 256.
inline std::string ImageBytes(int width, int height, int seed = 1) {
    std::string bytes = Word(width * 8) + Word(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bytes += static_cast<char>((x + 3 * y + seed) & 0xFF);
    return bytes;
}

}  // namespace moxil::testing
