// Placeholder until the tools land: each returns at once.
#include "map/map_tools.h"

namespace moxil {

void PickTile() {}
void BlockCopy() {}
void DrawMarker() {}
void ResizeMap() {}
void PreviewMap() {}

}  // namespace moxil
