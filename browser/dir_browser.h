// The file picker behind every load and save: a window listing the files of the current
// directory that match a mask, its subdirectories, the path and a name field. The loop polls the
// mouse, acts on the first place the left button is down on, and reads one key a pass (Esc ends).
// Listings are made in memory; names too long for a row are shown shortened, but every choice
// goes to the real file or directory.
#pragma once
#include <string>
#include <vector>

namespace moxil {

struct BrowserState {
    // Rows 1..count as shown (index 0 unused), and the real names beside them.
    std::vector<std::string> FileNames, FileFull;
    std::vector<std::string> DirNames, DirFull;
    // Counts and indices are plain ints: a directory may hold far more than 32,767 tiles.
    int FileCount = 0, FileTop = 0;
    // DirCount is one more than the rows of names (".." and the subdirectories), so the last
    // page ends on a blank row, as the list always has.
    int DirCount = 0, DirTop = 0;
};
extern BrowserState Browser;

// Visible rows of the two lists.
constexpr int FileRows = 7, DirRows = 9;
// Longest names shown whole in the file and directory rows: 12 characters fit beside the file
// list's buttons, 15 beside the directory list's.
constexpr size_t FileNameShown = 12, DirNameShown = 15;

// The name a row shows: a file name longer than 12 characters becomes its first six, "~1." and
// its last three; a directory name longer than 15 its first thirteen and "~1".
std::string ShownFileName(const std::string& name);
std::string ShownDirName(const std::string& name);

// Runs until a file is clicked, a name is typed or Esc is pressed; the result is in EntryText
// ("Esc" when cancelled). A typed "*." mask replaces `mask` and TileMask.
void DirBrowser(std::string& mask);
// A click on file row `index` whose band starts at y: the row is highlighted and a left click on
// it chooses the file (true). "bgtile.til" and the empty-list "." are never chosen.
bool PickFile(int index, int y);
// A click on directory row `index`: a left click on it enters that directory (true when the
// directory changed). ".." at the filesystem root and the blank rows after the names change
// nothing.
bool PickDir(int index, int y);

}  // namespace moxil
