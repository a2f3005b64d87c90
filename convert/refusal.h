// How the converter gives up: one exception carrying the one line the user sees. The suite's
// readers report through the installed error handler; CheckRead turns what they raised into
// that line.
#pragma once
#include <stdexcept>
#include <string>

#include "formats/parsed.h"
#include "formats/read_status.h"

namespace moxil::convert {

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stops the conversion with "path: message".
[[noreturn]] void Refuse(const std::string& path, const std::string& message);

// Stops the conversion with what a parser's reason means for a `what` ("palette").
[[noreturn]] void RefuseFor(const Reason& why, const std::string& path, const std::string& what);

// Installs the handler that records the suite's run-time errors for CheckRead.
void WatchSuiteErrors();
// Refuses with the suite's last error when a reader failed; `what` names what was being read
// ("tile", "map"). TooBig is refused with `tooBig`.
void CheckRead(ReadStatus status, const std::string& path, const std::string& what,
               const std::string& tooBig = "is too big");
void CheckRead(bool ok, const std::string& path, const std::string& what);
// Refuses with the suite's last error when a writer gave false.
void CheckWrite(bool written, const std::string& path, const std::string& what);
// Refuses when any suite error was raised since `errorCount` (an ErrorCount() reading).
void CheckNoErrorSince(unsigned long errorCount, const std::string& path, const std::string& what);

}  // namespace moxil::convert
