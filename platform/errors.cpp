// The installed run-time error handler and the last error code.
#include "platform/errors.h"

namespace moxil {
namespace {
ErrorHandler Handler = nullptr;
int LastCode = 0;
ErrorCause Cause = ErrorCause::None;
unsigned long Raised = 0;
}  // namespace

void InstallErrorHandler(ErrorHandler handler) { Handler = handler; }

void RaiseError(RunError error, ErrorCause cause) {
    // Code, cause and count are stored before the handler runs, so it can read them; an error
    // raised inside it replaces the code and cause.
    LastCode = static_cast<int>(error);
    Cause = cause;
    ++Raised;
    if (Handler) Handler();
}

int LastError() { return LastCode; }

ErrorCause LastCause() { return Cause; }

unsigned long ErrorCount() { return Raised; }

void ResetErrors() {
    // The handler goes too, so it must be installed again after a reset.
    Handler = nullptr;
    LastCode = 0;
    Cause = ErrorCause::None;
    Raised = 0;
}

}  // namespace moxil
