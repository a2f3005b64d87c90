// A fresh temporary directory for one test, entered on creation and removed afterwards.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace moxil::testing {

// The constructor notes the working directory, then creates a randomly named one under the
// system's temporary directory and makes it current. The destructor goes back before deleting it
// with its contents. The working directory belongs to the whole process, so nested objects must
// end in reverse order, and relative names given to Write and Read follow it.
class TempDir {
public:
    TempDir() : Previous(std::filesystem::current_path()) {
        std::random_device rd;
        char name[32];
        std::snprintf(name, sizeof name, "moxil-test-%08x%08x", rd(), rd());
        Path = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(Path);
        std::filesystem::current_path(Path);
    }
    ~TempDir() {
        std::filesystem::current_path(Previous);
        std::error_code ignored;
        // Gives the owner access again in case a test took it away, since entries cannot be
        // deleted from a directory without write permission.
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(Path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return Path; }

    static void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path Previous;
    std::filesystem::path Path;
};

}  // namespace moxil::testing
