// moxil-convert IN OUT [options]: one line of result on standard output, or one line of error on
// standard error and a non-zero status.
#include <cstdio>

#include "convert/conversions.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    moxil::TakeFileSizeLimitAsFullDisk();
    const moxil::convert::Outcome outcome = moxil::convert::RunConverter(std::vector<std::string>(argv + 1, argv + argc));
    std::fprintf(outcome.Status == 0 ? stdout : stderr, "%s\n", outcome.Text.c_str());
    return outcome.Status;
}
