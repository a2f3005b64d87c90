// terrano.inf: where the map editor's tiles are and how large they are, as one quoted,
// comma-separated line: "C:\TILES",16,"*.til" and CR LF. A first byte "!" means no settings.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "formats/parsed.h"

namespace moxil {

// The largest tile size that leaves a whole row of the map editor's view cells.
constexpr int MaxMapTileSize = 90;

struct StoredSettings {
    std::string Directory;
    int TileSize = 0;
    std::string Mask;  // "*." and the extension
    bool operator==(const StoredSettings&) const = default;
};

// The settings the file's bytes hold, or none: an empty file, a first byte "!", or a line that
// is not the stored form (no quotes round the directory, fewer than three items, a tile size
// outside 1..90 or no mask).
std::optional<StoredSettings> ParseSettings(const std::string& bytes);
// The stored line with its CR LF.
std::string FormatSettings(const StoredSettings& settings);

// The most of terrano.inf worth reading: the stored line with a directory as long as a path may
// be. A longer file is read only this far, so that no settings file, however long, is held whole.
constexpr size_t MaxSettingsBytes = 4096 + 40;

// The settings of the file's first line, or none (after the error when it cannot be read); no
// more than MaxSettingsBytes of it are read.
std::optional<StoredSettings> ReadSettingsFile(const std::string& name);
// The same of the file's bytes: a reason only when there is no line to read (an empty file).
Parsed<std::optional<StoredSettings>> ParseSettingsFile(ByteSpan bytes);
// The file as the one stored line; false (after the error) when it could not be written.
bool WriteSettingsFile(const std::string& name, const StoredSettings& settings);

}  // namespace moxil
