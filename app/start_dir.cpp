// The start directory. Nothing here replaces a user's file: copies go only where no file of that
// name is, and the write check creates nothing.
#include "app/start_dir.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace moxil {
namespace fs = std::filesystem;
namespace {

constexpr const char* InterfaceFiles[] = {"moxil.qbf", "moxil.pal", "bgtile.til", "palbar.til", "moxil.gfx"};

// Whether a new file can be made in `dir`. The kernel's answer covers read-only mounts as well
// as the permission bits, and asking creates nothing.
bool Writable(const fs::path& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

std::string Reason(const std::error_code& error) { return error.message(); }

// Copies the interface files `dir` lacks from the data directory; a failure is a warning, for
// the program's own message about a missing file says the rest.
void CopyMissingInterfaceFiles(const fs::path& dir, const std::string& dataDir, StartChoice& choice) {
    for (const char* name : InterfaceFiles) {
        std::error_code error;
        if (fs::exists(dir / name, error)) continue;
        if (dataDir.empty()) {
            choice.Warning = "no installed interface files to copy into " + dir.string();
            return;
        }
        fs::copy_file(fs::path(dataDir) / name, dir / name, fs::copy_options::skip_existing, error);
        if (error) choice.Warning = "cannot copy " + std::string(name) + " into " + dir.string() + ": " + Reason(error);
    }
}

// Makes the user workspace from the whole sample workspace; every file copied where none is.
void MakeUserWorkspace(const fs::path& dir, const std::string& dataDir, StartChoice& choice) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        choice.Error = "cannot make the workspace " + dir.string() + ": " + Reason(error);
        return;
    }
    if (dataDir.empty()) return;
    fs::copy(dataDir, dir, fs::copy_options::recursive | fs::copy_options::skip_existing, error);
    if (error) choice.Warning = "cannot copy the sample workspace into " + dir.string() + ": " + Reason(error);
}

}  // namespace

bool HoldsInterfaceFiles(const std::string& dir) {
    for (const char* name : InterfaceFiles) {
        std::error_code error;
        if (!fs::is_regular_file(fs::path(dir) / name, error)) return false;
    }
    return true;
}

StartChoice ChooseStartDir(const StartPlaces& places) {
    StartChoice choice;
    fs::path dir;
    std::error_code error;
    if (places.Given) {
        dir = fs::absolute(*places.Given, error);
        if (!fs::is_directory(dir, error)) {
            fs::create_directories(dir, error);
            if (error || !fs::is_directory(dir)) {
                choice.Error = "cannot make the start directory " + *places.Given + ": " +
                               (error ? Reason(error) : "a file of that name is in the way");
                return choice;
            }
        }
    } else if (HoldsInterfaceFiles(places.Current)) {
        dir = places.Current;
    } else {
        dir = places.UserWorkspace;
        if (dir.empty()) {
            choice.Error = "no workspace: neither XDG_DATA_HOME nor HOME is set";
            return choice;
        }
        if (!fs::is_directory(dir, error)) {
            MakeUserWorkspace(dir, places.DataDir, choice);
            if (!choice.Error.empty()) return choice;
        }
    }
    if (!Writable(dir)) {
        choice.Error = "cannot write in the start directory " + dir.string();
        return choice;
    }
    CopyMissingInterfaceFiles(dir, places.DataDir, choice);
    choice.Dir = fs::canonical(dir, error).string();
    if (error) choice.Dir = dir.string();
    return choice;
}

std::string UserWorkspaceDir(const char* xdgDataHome, const char* home) {
    // An XDG value that is not an absolute path is to be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "moxil").string();
    if (home && home[0]) return (fs::path(home) / ".local" / "share" / "moxil").string();
    return "";
}

std::string FindDataDir(const std::string& programPath) {
    std::error_code error;
    const fs::path program = fs::canonical(programPath, error);
    if (error) return "";
    const fs::path bin = program.parent_path();
    for (const fs::path& candidate : {bin.parent_path() / "share" / "moxil", bin / "workspace"})
        if (HoldsInterfaceFiles(candidate.string())) return candidate.string();
    return "";
}

}  // namespace moxil
