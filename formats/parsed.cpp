// The reasons the byte reader's failures give.
#include "formats/parsed.h"

namespace moxil {

Reason ReadFailure(const ByteReader& reader) {
    const RunError error = reader.Failure().value_or(RunError::InputPastEnd);
    switch (error) {
        case RunError::Overflow: return {error, "a number does not fit 16 bits"};
        default: return {error, "the file ends before all it declares"};
    }
}

}  // namespace moxil
