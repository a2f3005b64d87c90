// Where the interface pictures sit: in moxil.gfx, on the tool editor's screen, and the buttons
// each picture carries.
#include "assets/generator/assets.h"

namespace moxil::assets {

const std::array<Rect, 8> IconRects = {{
    {0, 0, 34, 34}, {35, 0, 69, 34}, {70, 0, 104, 17}, {105, 0, 139, 34},
    {140, 0, 174, 34}, {175, 0, 209, 33}, {210, 0, 244, 14}, {70, 18, 95, 30},
}};

const std::array<Rect, 8> IconScreenPlaces = {{
    {285, 40, 319, 74}, {285, 75, 319, 109}, {285, 110, 319, 127}, {250, 40, 284, 74},
    {250, 75, 284, 109}, {250, 110, 284, 143}, {250, 144, 284, 158}, {220, 11, 245, 23},
}};

// The tool panel, button by button. The other-image button reaches row 144, which belongs to
// picture 7; its picture-6 part is drawn as a whole button one row shorter.
const std::vector<Button> Buttons = {
    {1, {285, 40, 302, 57}, "pen"},        {1, {303, 40, 319, 57}, "erase"},
    {1, {285, 58, 302, 74}, "fill"},       {1, {303, 58, 319, 74}, "drop"},
    {2, {285, 75, 302, 92}, "widthplus"},  {2, {303, 75, 319, 92}, "widthminus"},
    {2, {285, 93, 302, 109}, "heightplus"}, {2, {303, 93, 319, 109}, "heightminus"},
    {3, {285, 110, 302, 127}, "replace"},  {3, {303, 110, 319, 127}, "mask"},
    {4, {250, 40, 267, 57}, "lighten"},    {4, {268, 40, 284, 57}, "darken"},
    {4, {250, 58, 267, 74}, "line"},       {4, {268, 58, 284, 74}, "line2"},
    {5, {250, 75, 267, 92}, "box"},        {5, {268, 75, 284, 92}, "boxfill"},
    {5, {250, 93, 267, 109}, "circle"},    {5, {268, 93, 284, 109}, "circlefill"},
    {6, {250, 110, 267, 127}, "noise"},    {6, {268, 110, 284, 127}, "melt"},
    {6, {250, 128, 267, 143}, "texture"},  {6, {268, 128, 284, 143}, "otherimage"},
    {7, {250, 144, 267, 158}, "scatter"},  {7, {268, 144, 284, 158}, "smooth"},
    // The left sheet arrow steps forward through the sheet, the right one back.
    {8, {220, 11, 232, 23}, "sheetnext"},  {8, {233, 11, 245, 23}, "sheetback"},
};

// The press rows are 13..19, 21..29 and 31..38; each button's top edge is the row above.
const std::array<PalBarButton, 3> PalBarButtons = {{
    {{311, 12, 318, 19}, "reset"},
    {{311, 20, 318, 29}, "save"},
    {{311, 30, 318, 38}, "load"},
}};

}  // namespace moxil::assets
