// The converter's one-line refusals, and the suite's run-time errors put into words.
#include "convert/refusal.h"

#include "platform/errors.h"
#include "platform/files.h"

namespace moxil::convert {
namespace {

// A cause the platform found says more than the error code: the words the error box uses.
std::string Describe(int error, ErrorCause cause, const std::string& what) {
    // A known cause settles the wording by itself, so `what` plays no part in this line; the
    // switch below serves errors recorded without one.
    if (cause != ErrorCause::None) return FailureText({static_cast<RunError>(error), cause});
    switch (static_cast<RunError>(error)) {
        case RunError::FileNotFound: return "no such file";
        case RunError::PathNotFound: return "no such directory";
        case RunError::PermissionDenied: return "permission denied";
        case RunError::PathFileAccessError: return "is a directory, not a file";
        case RunError::BadFileName: return "not a usable file name";
        case RunError::DiskFull: return "the disk is full";
        // The phrases from here on have no subject, because Refuse puts the path in front: a short
        // tile file reads "a.til: ends before the whole tile was read".
        case RunError::InputPastEnd: return "ends before the whole " + what + " was read";
        case RunError::Overflow: return "holds a number too big for a " + what;
        case RunError::SubscriptOutOfRange: return "gives a size or count outside what a " + what + " may have";
        case RunError::IllegalFunctionCall:
        case RunError::BadFileMode: return "is not a " + what + " in any form the suite reads";
        default: return "cannot be read as a " + what + " (error " + std::to_string(error) + ")";
    }
}

}  // namespace

void Refuse(const std::string& path, const std::string& message) { throw Refusal(path + ": " + message); }

// The reason brings its own error code, so LastError is not consulted, and passing no cause makes
// the switch choose the words.
void RefuseFor(const Reason& why, const std::string& path, const std::string& what) {
    Refuse(path, Describe(static_cast<int>(why.Error), ErrorCause::None, what));
}

void WatchSuiteErrors() {
    // The errors are recorded (LastError, ErrorCount); there is no box to show.
    InstallErrorHandler(nullptr);
}

// Ok returns normally. TooBig needs no recorded error, while Failed takes its words from the last
// one, so this has to follow the reader before another suite call can record something else.
void CheckRead(ReadStatus status, const std::string& path, const std::string& what, const std::string& tooBig) {
    if (status == ReadStatus::TooBig) Refuse(path, tooBig);
    if (status == ReadStatus::Failed) Refuse(path, Describe(LastError(), LastCause(), what));
}

void CheckRead(bool ok, const std::string& path, const std::string& what) {
    CheckRead(ok ? ReadStatus::Ok : ReadStatus::Failed, path, what);
}

void CheckWrite(bool written, const std::string& path, const std::string& what) {
    if (!written) Refuse(path, Describe(LastError(), LastCause(), what));
}

// The caller reads ErrorCount before the work it guards, as FormOf does, so an error left over
// from an earlier file does not refuse this one.
void CheckNoErrorSince(unsigned long errorCount, const std::string& path, const std::string& what) {
    if (ErrorCount() != errorCount) Refuse(path, Describe(LastError(), LastCause(), what));
}

}  // namespace moxil::convert
