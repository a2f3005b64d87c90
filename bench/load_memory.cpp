// Peak memory of each loader given a 16 MiB file of its kind: every load runs in a child process
// of its own, which reports how far its peak resident size rose above where it started.
// Usage: moxil_load_memory [DIRECTORY]  (the scratch directory; a temporary one by default)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/formats.h"
#include "platform/errors.h"
#include "shell/palette.h"

namespace {

using namespace moxil;

constexpr size_t FileBytes = 16u << 20;

struct Loader {
    const char* Name;
    std::string Lead;  // the file's first bytes; the rest is "1\r\n" over and over
    std::function<void(const std::string&)> Load;
};

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void WriteFile(const std::string& name, const std::string& lead) {
    std::string bytes = lead;
    while (bytes.size() + 3 <= FileBytes) bytes += "1\r\n";
    std::ofstream(name, std::ios::binary) << bytes;
}

// The rise of the child's peak, in kilobytes; -1 when the child failed.
long MeasureInChild(const Loader& loader, const std::string& name) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_ends[0]);
        const long before = PeakKilobytes();
        loader.Load(name);
        const long rise = PeakKilobytes() - before;
        (void)!write(pipe_ends[1], &rise, sizeof rise);
        _exit(0);
    }
    close(pipe_ends[1]);
    long rise = -1;
    if (read(pipe_ends[0], &rise, sizeof rise) != sizeof rise) rise = -1;
    close(pipe_ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return rise;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / ("moxil-load-memory-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    InstallErrorHandler([] {});
    const std::vector<Loader> loaders = {
        {"text tile, recognised", "61 61\r\n3721\r\n", [](const std::string& n) { RecogniseTile(n); }},
        {"text tile, read", "61 61\r\n3721\r\n", [](const std::string& n) {
             TextTile tile;
             ReadKudraTile(n, tile);
         }},
        {"array tile, read", "61 61\r\n3000\r\n", [](const std::string& n) {
             TextTile tile;
             ReadArrayTile(n, tile);
         }},
        {"map", "181\r\n181\r\n", [](const std::string& n) {
             MapFile map;
             ReadMapFile(n, map);
         }},
        {"text palette", "", [](const std::string& n) { LoadPal(n); }},
        {"block image", std::string("\xFD\0\xA0\0\0\xFF\xFF", 7), [](const std::string& n) {
             BlockImage image(3651, 0);
             LoadBlockImage(n, image);
         }},
        {"font", "", [](const std::string& n) {
             FontBitmap font{};
             LoadFontFile(n, font);
         }},
        {"terrano.inf", "\"tiles\",16,\"*.til\"", [](const std::string& n) { ReadSettingsFile(n); }},
        {"tile set", std::string("\x05\0", 2), [](const std::string& n) {
             TileSet set;
             ReadTileSet(n, set);
         }},
    };
    std::printf("%-24s %12s\n", "loader (16 MiB input)", "peak rise");
    for (const Loader& loader : loaders) {
        const std::string name = "big.dat";
        WriteFile(name, loader.Lead);
        const long rise = MeasureInChild(loader, name);
        std::printf("%-24s %9.1f MB\n", loader.Name, static_cast<double>(rise) / 1024.0);
    }
    fs::current_path(fs::temp_directory_path());
    if (argc <= 1) fs::remove_all(dir);
    return 0;
}
