// Run-time errors in the manner of the original language: a failing service records the error,
// calls the one installed handler before it returns, and then returns a neutral result, so the
// caller carries on with its next statement.
#pragma once

namespace moxil {

enum class RunError : int {
    IllegalFunctionCall = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    BadFileNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    DeviceIoError = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    BadFileName = 64,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

// What the platform knows of why a file service failed, beyond the error code: the error box
// names it. None where the code says all there is (a missing file, a broken one). TooLarge: a
// file larger than any the suite reads, which the box gives the message of what was being read.
enum class ErrorCause { None, NoSpace, NoPermission, ReadOnlyFile, ReadOnlyDisk, NotAFile, TooLarge };

using ErrorHandler = void (*)();

void InstallErrorHandler(ErrorHandler handler);
// Records the error and runs the handler (none installed: the error is only recorded).
void RaiseError(RunError error, ErrorCause cause = ErrorCause::None);
// The code of the last error raised (0 before any), like the language's ERR.
int LastError();
// The cause given with the last error raised.
ErrorCause LastCause();
// How many errors have been raised since the start (or the last ResetErrors). A routine that
// must stop at its first failing statement compares two readings.
unsigned long ErrorCount();
void ResetErrors();

}  // namespace moxil
