// Runs one of the scripts in tests/scripts through the whole program, in-process, in the current
// directory (a test's temporary one): the workspace and the script's fixture folder NAME.files
// are copied in first, as the script tests run it, so that a test can read what it wrote.
#pragma once
#include <filesystem>
#include <string>

#include "platform/script_backend.h"
#include "app/program.h"
#include "support/temp_dir.h"

namespace moxil::testing {

inline PlayResult PlayScriptFile(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path scripts = fs::path(MOXIL_SOURCE_DIR) / "tests" / "scripts";
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(MOXIL_WORKSPACE_DIR, fs::current_path(), options);
    if (fs::is_directory(scripts / (name + ".files"))) fs::copy(scripts / (name + ".files"), fs::current_path(), options);
    const std::string script = TempDir::Read((scripts / (name + ".play")).string());
    if (script.empty()) return {2, name + ".play: no script"};
    return PlayScript(script, &moxil::RunProgram, name);
}

}  // namespace moxil::testing
