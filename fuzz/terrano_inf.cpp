// terrano.inf: its first line read as the map editor reads it, then the stored settings taken
// from it; whatever the bytes, the settings are in range or there are none, and settings the
// dialog could have typed are written and read back the same.
#include "formats/map_settings_file.h"
#include "fuzz_harness.h"
#include "map/map_state.h"
#include "platform/files.h"

using namespace moxil;
using namespace moxil::fuzzing;

namespace {
const std::string InputFile = Scratch("terrano.inf");
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(InputFile, data, size);
    BasicFile file;
    if (!file.Open(InputFile, FileMode::Input)) return 0;
    const std::string line = size > 0 ? file.LineInput() : "";
    file.Close();
    const auto settings = ParseSettings(line);
    if (!settings) return 0;
    Check(!settings->Directory.empty(), "a directory");
    Check(settings->TileSize >= 1 && settings->TileSize <= MaxMapTileSize, "a tile size with a whole row of view");
    Check(!settings->Mask.empty(), "a mask");
    const bool typeable = settings->Directory.find_first_of(",\"") == std::string::npos &&
                          settings->Mask.find('"') == std::string::npos;
    if (typeable) Check(ParseSettings(FormatSettings(*settings)) == settings, "written and read back the same");
    return 0;
}
