// What a parser of a file's bytes gives: the value the bytes hold, the refusal of a tile or tile
// set too big for the editor, or the reason they hold none: the run-time error the reading stopped
// at and a line saying what was wrong. The name-based readers raise that error.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "formats/read_status.h"
#include "platform/byte_reader.h"
#include "platform/errors.h"

namespace moxil {

using ByteSpan = std::span<const uint8_t>;

struct Reason {
    RunError Error = RunError::IllegalFunctionCall;
    std::string Text;
    bool operator==(const Reason&) const = default;
};

template <typename T>
struct Parsed {
    ReadStatus Status = ReadStatus::Failed;
    T Value{};
    Reason Why;  // when Failed

    static Parsed Of(T value) { return {ReadStatus::Ok, std::move(value), {}}; }
    static Parsed Refused(Reason why) { return {ReadStatus::Failed, T{}, std::move(why)}; }
    static Parsed TooBig() { return {ReadStatus::TooBig, T{}, {}}; }
    bool Ok() const { return Status == ReadStatus::Ok; }
};

// The reason of a reader's failing read: its error and what it means for a file of numbers or
// binary items.
Reason ReadFailure(const ByteReader& reader);

}  // namespace moxil
