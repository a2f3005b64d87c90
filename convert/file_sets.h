// Outputs of several files put in place as one, so that a reader sees the old set or the new one
// and never a mix, whatever stops the conversion: a directory of tiles is built whole beside its
// old self and swapped in; a Tiled map's tileset image takes a name of its own bytes, written
// before the map that names it.
#pragma once
#include <functional>
#include <string>

namespace moxil::convert {

// Makes `directory` what it held with the files `write` puts into the directory it is given (a
// hidden one beside `directory`, holding links to everything already there): swapped in at once
// when the whole set is written, the old set removed after. What a killed run left beside the
// directory is removed first; a failure leaves `directory` as it was, or absent when it was.
void ReplaceDirectory(const std::string& directory, const std::function<void(const std::string&)>& write);

// The name of a Tiled map's tileset image: the map's stem, "-tiles-" and eight hex digits of the
// image's bytes.
std::string TilesetImageName(const std::string& mapPath, const std::string& pngBytes);
// Writes the tileset image, then the map that names it; a failure leaves neither when they are
// new. Afterwards every image of the map's stem named in this way that neither STEM.tmx nor
// STEM.json beside it names is removed: the one the map named before, and any a killed run left.
void WriteMapWithImage(const std::string& mapPath, const std::string& mapText, const std::string& imageName,
                       const std::string& pngBytes);

}  // namespace moxil::convert
