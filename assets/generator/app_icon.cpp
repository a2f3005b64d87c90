// The desktop icon, drawn from the suite's own art: the sample tree tile with the pen of
// Pixova's tool panel laid over it, enlarged by whole numbers to the sizes desktops ask for.
#include "assets/generator/assets.h"

namespace moxil::assets {

Picture AppIcon(const Workspace& workspace) {
    Picture icon = workspace.Tiles.at("03tree");
    const Picture& pen = workspace.Icons.at("pen");
    // The pen's tip towards the bottom-left corner, its top end in the top-right one.
    const int left = icon.Width - pen.Width, top = icon.Height - pen.Height;
    for (int y = 0; y < pen.Height; ++y)
        for (int x = 0; x < pen.Width; ++x)
            if (pen.At(x, y) != Transparent) icon.Set(left + x, top + y, pen.At(x, y));
    return icon;
}

Picture Enlarged(const Picture& picture, int factor) {
    Picture big(picture.Width * factor, picture.Height * factor, 0);
    for (int y = 0; y < big.Height; ++y)
        for (int x = 0; x < big.Width; ++x) big.Set(x, y, picture.At(x / factor, y / factor));
    return big;
}

}  // namespace moxil::assets
