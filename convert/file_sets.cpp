// Sets of output files put in place as one. A directory is swapped with its finished copy in one
// rename (a file system without the exchange gets two, the old directory moved aside first and
// put back by the next run if that run was killed between them); each file in it went through
// the suite's whole-file save, so every step is on the disk before the next.
#include "convert/file_sets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "convert/refusal.h"
#include "convert/whole_files.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace moxil::convert {
namespace {

std::string Why(int err) { return std::error_code(err, std::generic_category()).message(); }

fs::path ParentOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

fs::path Beside(const fs::path& path, const std::string& name) { return ParentOf(path) / name; }

// Links every entry of `from` into the new directory `to`: files (and links, as links) by a
// hard link, directories as new directories of links. The new set's files are then saved over
// their names there, which replaces a link and leaves the old file as it was.
void LinkTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path source = it->path(), copy = to / source.filename();
        struct stat info {};
        if (::lstat(source.c_str(), &info) != 0) throw Refusal(source.string() + ": " + Why(errno));
        if (S_ISDIR(info.st_mode)) {
            if (::mkdir(copy.c_str(), info.st_mode & 07777) != 0) throw Refusal(copy.string() + ": " + Why(errno));
            LinkTree(source, copy);
        } else if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, copy.c_str(), 0) != 0) {
            throw Refusal(from.string() + ": cannot keep " + source.filename().string() + " in the new set: " + Why(errno));
        }
    }
    if (ec) throw Refusal(from.string() + ": " + ec.message());
}

// What a killed run left beside `target`: the half-built new set is removed; an old set moved
// aside but not replaced is put back.
void ClearLeftovers(const fs::path& target, const fs::path& building, const fs::path& moved) {
    std::error_code ec;
    fs::remove_all(building, ec);
    if (fs::exists(fs::symlink_status(moved, ec))) {
        if (!fs::exists(fs::symlink_status(target, ec))) fs::rename(moved, target, ec);
        else fs::remove_all(moved, ec);
    }
}

// The directories above `path` that do not exist yet, the deepest first.
std::vector<fs::path> MissingParents(const fs::path& path) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = ParentOf(path); !p.empty() && p != p.root_path() && !fs::exists(p, ec); p = ParentOf(p)) {
        missing.push_back(p);
        if (!p.has_parent_path()) break;
    }
    return missing;
}

}  // namespace

void ReplaceDirectory(const std::string& directory, const std::function<void(const std::string&)>& write) {
    std::error_code ec;
    fs::path target = fs::path(directory).lexically_normal();
    if (target.filename().empty()) target = target.parent_path();  // "tiles/"
    // The directory a link points to; "." and ".." by their own names.
    if (fs::is_symlink(target, ec) || target.filename() == "." || target.filename() == "..") {
        const fs::path real = fs::canonical(target, ec);
        if (!ec) target = real;
    }
    const std::string name = target.filename().string();
    const fs::path building = Beside(target, SiblingName(name));
    const fs::path moved = Beside(target, SiblingName(name + ".old"));
    ClearLeftovers(target, building, moved);
    const bool existed = fs::exists(target, ec);
    if (existed && !fs::is_directory(target, ec)) Refuse(directory, "is not a directory");

    const std::vector<fs::path> made = MissingParents(target);
    fs::create_directories(ParentOf(target), ec);
    if (ec) Refuse(directory, "cannot make the directory: " + ec.message());
    const auto undo = [&] {
        std::error_code ignored;
        fs::remove_all(building, ignored);
        for (const fs::path& p : made) fs::remove(p, ignored);  // only while empty
    };
    try {
        struct stat old {};
        const mode_t bits = existed && ::stat(target.c_str(), &old) == 0 ? old.st_mode & 07777 : 0777;
        if (::mkdir(building.c_str(), bits) != 0) Refuse(directory, "cannot make the directory: " + Why(errno));
        if (existed) LinkTree(target, building);
        write(building.string());
        if (!SyncDirectory(building.string())) Refuse(directory, "cannot be flushed to the disk: " + Why(errno));
        const bool here = existed && fs::equivalent(target, fs::current_path(), ec);
        if (!existed) {
            if (::rename(building.c_str(), target.c_str()) != 0) Refuse(directory, "cannot be made: " + Why(errno));
        } else if (::renameat2(AT_FDCWD, building.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
            if (errno != EINVAL && errno != ENOSYS) Refuse(directory, "cannot be replaced: " + Why(errno));
            // No exchange on this file system: the old set aside, the new one in its place.
            if (::rename(target.c_str(), moved.c_str()) != 0) Refuse(directory, "cannot be replaced: " + Why(errno));
            if (::rename(building.c_str(), target.c_str()) != 0) {
                const int err = errno;
                ::rename(moved.c_str(), target.c_str());
                Refuse(directory, "cannot be replaced: " + Why(err));
            }
        }
        // A run started inside the directory goes on inside its new self.
        if (here) fs::current_path(target, ec);
    } catch (...) {
        undo();
        throw;
    }
    const bool synced = SyncDirectory(ParentOf(target).string());
    const int err = errno;
    // The old set, now under the hidden name; its files still in the new set are links there.
    fs::remove_all(building, ec);
    fs::remove_all(moved, ec);
    // The new set is in place; a disk that cannot make that last is still a failed conversion.
    if (!synced) Refuse(directory, "cannot be flushed to the disk: " + Why(err));
}

std::string TilesetImageName(const std::string& mapPath, const std::string& pngBytes) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : pngBytes) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    char tag[9];
    std::snprintf(tag, sizeof tag, "%08x", hash);
    return fs::path(mapPath).stem().string() + "-tiles-" + tag + ".png";
}

namespace {

// An image name of the stem's form: STEM-tiles-, eight lower-case hex digits, .png.
bool IsTilesetImageOf(const std::string& name, const std::string& stem) {
    const std::string lead = stem + "-tiles-";
    if (name.size() != lead.size() + 12 || name.compare(0, lead.size(), lead) != 0 || !name.ends_with(".png")) return false;
    for (size_t i = lead.size(); i < lead.size() + 8; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) || std::isupper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A stem that both formats write as it is: one that needs escaping in XML or JSON could be named
// in a form a plain search would miss, so no image of it is ever removed.
bool WrittenAsItIs(const std::string& stem) {
    for (const char c : stem)
        if (static_cast<unsigned char>(c) < 32 || std::string("&<>\"'\\").find(c) != std::string::npos) return false;
    return true;
}

// Removes the stem's images that neither of its Tiled maps names, the one just written kept.
void RemoveUnnamedImages(const fs::path& mapPath, const std::string& kept) {
    const std::string stem = mapPath.stem().string();
    if (!WrittenAsItIs(stem)) return;
    std::string named;
    for (const char* ext : {".tmx", ".json"}) {
        fs::path map = mapPath;
        map.replace_extension(ext);
        std::error_code ec;
        try {
            if (fs::is_regular_file(map, ec)) named += ReadWholeFile(map.string());
        } catch (const Refusal&) {
            return;  // a map that cannot be read may name any of them
        }
    }
    std::error_code ec;
    for (fs::directory_iterator it(ParentOf(mapPath), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != kept && IsTilesetImageOf(name, stem) && named.find(name) == std::string::npos) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

void WriteMapWithImage(const std::string& mapPath, const std::string& mapText, const std::string& imageName,
                       const std::string& pngBytes) {
    const fs::path image = ParentOf(fs::path(mapPath)) / imageName;
    std::error_code ec;
    const bool imageExisted = fs::exists(image, ec);
    WriteWholeFile(image.string(), pngBytes);
    try {
        WriteWholeFile(mapPath, mapText);
    } catch (const Refusal&) {
        if (!imageExisted) fs::remove(image, ec);
        throw;
    }
    RemoveUnnamedImages(fs::path(mapPath), imageName);
}

}  // namespace moxil::convert
