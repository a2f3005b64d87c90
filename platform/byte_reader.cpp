// The text and binary reads of bytes in memory, the ones every open file's reads go through.
#include "platform/byte_reader.h"

#include <cstring>

#include "platform/numbers.h"

namespace moxil {
namespace {

constexpr int EndOfText = 26;

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

}  // namespace

void ByteReader::Fail(RunError error) {
    if (!First) First = error;
}

// A numeric field ends at a blank, a comma or a line end; blanks after it and one comma or one
// line end belong to the separator.
double ByteReader::InputNumber() {
    while (Peek() == ' ' || Peek() == '\t' || IsLineEnd(Peek())) ++At;
    if (Peek() < 0 || Peek() == EndOfText) {
        Fail(RunError::InputPastEnd);
        return 0;
    }
    size_t start = At, end = At;  // the numeric field's bytes
    if (Peek() == '"') {
        ++At;
        while (Peek() >= 0 && Peek() != '"') ++At;
        if (Peek() == '"') ++At;  // a quoted field is text, worth 0 as a number
    } else {
        while (Peek() >= 0 && Peek() != ',' && Peek() != ' ' && Peek() != '\t' && !IsLineEnd(Peek())) ++At;
        end = At;
    }
    while (Peek() == ' ' || Peek() == '\t') ++At;
    if (Peek() == ',') {
        ++At;
    } else if (Peek() == '\r') {
        ++At;
        if (Peek() == '\n') ++At;
    } else if (Peek() == '\n') {
        ++At;
    }
    return Val(std::string_view(reinterpret_cast<const char*>(Bytes.data()) + start, end - start));
}

int16_t ByteReader::InputInt16() {
    const std::optional<RunError> before = First;
    const double value = InputNumber();
    if (First != before) return 0;
    if (!FitsInt16(value)) {
        Fail(RunError::Overflow);
        return 0;
    }
    return static_cast<int16_t>(RoundHalfEven(value));
}

std::string ByteReader::LineInput() {
    if (Peek() < 0) {
        Fail(RunError::InputPastEnd);
        return "";
    }
    std::string line;
    while (Peek() >= 0 && !IsLineEnd(Peek())) line += static_cast<char>(Bytes[At++]);
    if (Peek() == '\r') ++At;
    if (Peek() == '\n') ++At;
    return line;
}

bool ByteReader::Eof() const { return At >= Bytes.size() || Bytes[At] == EndOfText; }

void ByteReader::Get(long position, void* data, size_t size) {
    if (position > 0) At = static_cast<size_t>(position - 1);
    if (position < 0 || At > Bytes.size() || size > Bytes.size() - At) {
        Fail(RunError::InputPastEnd);
        return;
    }
    // A zero-length item may come with no buffer at all (an empty block's data).
    if (size > 0) std::memcpy(data, Bytes.data() + At, size);
    At += size;
}

int16_t ByteReader::GetWord(long position) {
    uint8_t b[2] = {0, 0};
    Get(position, b, 2);
    return static_cast<int16_t>(b[0] | (b[1] << 8));
}

uint8_t ByteReader::GetByte(long position) {
    uint8_t b = 0;
    Get(position, &b, 1);
    return b;
}

}  // namespace moxil
