// moxil-convert's conversions: which one a pair of names asks for, and running it. The program
// and the tests both go through RunConverter, with the words of a command line.
#pragma once
#include <string>
#include <vector>

namespace moxil::convert {

struct Outcome {
    int Status = 0;    // 0 converted (or help shown), 1 refused, 2 a command line it does not take
    std::string Text;  // the one line of result or error; the help text for --help
};

// `args` are the words after the program's name: IN OUT and the options.
Outcome RunConverter(const std::vector<std::string>& args);

}  // namespace moxil::convert
