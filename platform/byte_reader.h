// Reading bytes held in memory by the file layer's rules: numbers and lines as input statements
// read them from text, items at 1-based byte positions as binary access reads them. A failing
// read gives a neutral result and raises nothing: the reader keeps the error of its first failure,
// so a parser stops there and reports why.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/errors.h"

namespace moxil {

class ByteReader {
public:
    // `length`: the whole file's length when `bytes` hold only its first part, as LOF gives it.
    // `position`: the index of the next byte to read.
    ByteReader(std::span<const uint8_t> bytes, size_t length, size_t position = 0)
        : Bytes(bytes), FileLength(length), At(position) {}
    explicit ByteReader(std::span<const uint8_t> bytes) : ByteReader(bytes, bytes.size()) {}

    // Text: a number read across blanks, commas and line ends (past the end, or at an
    // end-of-text byte 26, is an error and gives 0); the same stored into a 16-bit variable (out
    // of range is an overflow); a line without its line end (past the end is an error).
    double InputNumber();
    int16_t InputInt16();
    std::string LineInput();
    // At the end of the text: no bytes left, or an end-of-text byte 26 next.
    bool Eof() const;
    long Length() const { return static_cast<long>(FileLength); }

    // Binary: items at a 1-based position (0 = the current position). Reading beyond the bytes
    // is an error and leaves the destination untouched.
    void Get(long position, void* data, size_t size);
    int16_t GetWord(long position = 0);
    uint8_t GetByte(long position = 0);

    size_t Position() const { return At; }
    // The error of the first failing read, none while every read succeeded.
    std::optional<RunError> Failure() const { return First; }
    bool Failed() const { return First.has_value(); }

private:
    int Peek() const { return At < Bytes.size() ? Bytes[At] : -1; }
    void Fail(RunError error);

    std::span<const uint8_t> Bytes;
    size_t FileLength;
    size_t At;
    std::optional<RunError> First;
};

}  // namespace moxil
