// What every program of the suite answers to --version: its name, the suite's version (the
// build's project version, the one number the package and the metainfo carry too) and the licence.
#pragma once
#include <string>

#ifndef MOXIL_VERSION
#error "MOXIL_VERSION comes from the build"
#endif

namespace moxil {

inline std::string VersionText(const std::string& program) {
    return program + " " MOXIL_VERSION "\nCopyright 2026 The Moxil developers. MIT License.";
}

}  // namespace moxil
