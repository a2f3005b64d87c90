// The display's 256-entry palette, each entry 6-bit red, green and blue. The original set an
// entry by writing its index and three values to the DAC ports and read one back the same way;
// here an entry is set and read in one call.
#pragma once
#include "platform/png.h"

namespace moxil {

void SetDac(int index, int red, int green, int blue);  // values are masked to 6 bits
Rgb6 GetDac(int index);
const DacPalette& Dac();
bool DacChanged();
long DacWrites();  // entries written so far
void ClearDacChanged();
// The graphics mode's palette at switch-on: the sixteen classic colours, a grey ramp and hue
// ramps, as the display adapter sets it.
void ResetDac();
// The text screen's colours (0 black ... 15 white) for fatal messages.
const DacPalette& TextPalette();

}  // namespace moxil
