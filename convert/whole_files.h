// Whole files in and out through the suite's file services: read in one piece, written beside
// the old file and then put in its place, so a failed conversion leaves what was there.
#pragma once
#include <string>

namespace moxil::convert {

// The bytes of a file; refuses with a one-line message when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Replaces `path` with `bytes`; refuses when the file cannot be written.
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace moxil::convert
