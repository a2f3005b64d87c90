// Reading and writing the stored line of terrano.inf. The directory item runs from the second
// byte to the first comma and ends with its closing quote; the size is read as a number the way
// the language reads one; the mask is a quoted string.
#include "formats/map_settings_file.h"

#include "formats/read_steps.h"
#include "platform/byte_reader.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace moxil {
namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A quoted item up to its closing quote (to the end when there is none); a bare one as it is.
std::string Unquoted(const std::string& item) {
    if (item.empty() || item[0] != '"') return item;
    const size_t close = item.find('"', 1);
    return item.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

}  // namespace

std::optional<StoredSettings> ParseSettings(const std::string& bytes) {
    if (bytes.empty() || bytes[0] != '"') return std::nullopt;
    const std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
    const size_t first = line.find(',', 1);
    if (first == std::string::npos) return std::nullopt;
    const size_t second = line.find(',', first + 1);
    if (second == std::string::npos) return std::nullopt;

    StoredSettings settings;
    const std::string directory = line.substr(1, first - 1);
    if (directory.size() < 2 || directory.back() != '"') return std::nullopt;
    settings.Directory = directory.substr(0, directory.size() - 1);
    const long size = RoundHalfEven(Val(line.substr(first + 1, second - first - 1)));
    if (size < 1 || size > MaxMapTileSize) return std::nullopt;
    settings.TileSize = static_cast<int>(size);
    settings.Mask = Unquoted(Trimmed(line.substr(second + 1)));
    if (settings.Mask.empty()) return std::nullopt;
    return settings;
}

std::string FormatSettings(const StoredSettings& settings) {
    return "\"" + settings.Directory + "\"," + std::to_string(settings.TileSize) + ",\"" + settings.Mask + "\"\r\n";
}

Parsed<std::optional<StoredSettings>> ParseSettingsFile(ByteSpan bytes) {
    ByteReader file(formats_detail::Bounded(bytes, MaxSettingsBytes));
    const std::string line = file.LineInput();
    if (file.Failed()) return Parsed<std::optional<StoredSettings>>::Refused({*file.Failure(), "the file is empty"});
    return Parsed<std::optional<StoredSettings>>::Of(ParseSettings(line));
}

std::optional<StoredSettings> ReadSettingsFile(const std::string& name) {
    BasicFile file;
    if (!file.Open(name, FileMode::Input, MaxSettingsBytes)) return std::nullopt;
    std::optional<StoredSettings> settings;
    formats_detail::Deliver(ParseSettingsFile(file.HeldBytes()), settings);
    return settings;
}

bool WriteSettingsFile(const std::string& name, const StoredSettings& settings) {
    return formats_detail::WriteWholeFile(name, FormatSettings(settings));
}

}  // namespace moxil
