// The one thing that unwinds: the end of a run. Thrown when the program ends (credits, a fatal
// text, the window closed) or, headless, when the script is over; caught at the entry point.
#pragma once
#include <string>

namespace moxil {

struct RunOver {
    int Status = 0;      // process exit status
    std::string Reason;  // a line for the person running it; empty for an ordinary end
};

}  // namespace moxil
