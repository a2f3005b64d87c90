// The code generator's target: a file the BASIC text is appended to, told by its first byte. A
// BASIC source saved in binary form (first byte 0xFC) takes no text.
#pragma once
#include <string>

#include "formats/parsed.h"

namespace moxil {

enum class TargetForm {
    Empty,         // a new file, or one of no bytes
    Text,          // any other first byte
    BinarySource,  // first byte 0xFC
    Unreadable,    // it could not be read; the error has been raised
};

TargetForm ReadTargetForm(const std::string& name);
// The form a target's bytes tell (never Unreadable).
TargetForm TargetFormOf(ByteSpan bytes);

}  // namespace moxil
