// Screen files through formats/: the data bytes are the screen's pixels, as the suite loads them
// straight into screen memory.
#include "convert/screen_pictures.h"

#include "convert/refusal.h"
#include "formats/block_files.h"
#include "platform/screen.h"

namespace moxil::convert {

ScreenFileContent ReadScreenFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    CheckRead(ReadScreenPicture(path, bytes), path, "screen picture");
    ScreenFileContent content{Picture(ScreenWidth, ScreenHeight, 0), bytes.size()};
    std::copy(bytes.begin(), bytes.end(), content.Screen.Pixels.begin());
    return content;
}

void WriteScreenFile(const std::string& path, const Picture& screen) {
    if (screen.Width != ScreenWidth || screen.Height != ScreenHeight)
        Refuse(path, "a " + std::to_string(screen.Width) + " x " + std::to_string(screen.Height) +
                         " picture; a screen file holds 320 x 200");
    BlockImage data(ScreenBytes / 2, 0);
    for (size_t i = 0; i < screen.Pixels.size(); ++i) SetBlockByte(data, i, screen.Pixels[i]);
    CheckWrite(SaveBlockImage(path, data, ScreenBytes), path, "screen picture");
}

}  // namespace moxil::convert
