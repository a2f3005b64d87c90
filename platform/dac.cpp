// The palette store.
#include "platform/dac.h"

namespace moxil {
namespace {

// The sixteen classic colours in 6-bit values.
constexpr Rgb6 Classic[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                              {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                              {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                              {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

DacPalette MakeDefault() {
    DacPalette p{};
    for (int i = 0; i < 16; ++i) p[i] = Classic[i];
    // A 16-step grey ramp, then the rest as a smooth hue walk so unset colours are visible.
    for (int i = 0; i < 16; ++i) {
        const auto v = static_cast<uint8_t>(i * 63 / 15);
        p[16 + i] = {v, v, v};
    }
    for (int i = 32; i < 256; ++i) {
        // Each run of 24 entries is one turn through the hues at a fixed level; the level drops by
        // 6 per run, from 63 down to 9 in the last run, which ends after 8 entries.
        const int h = (i - 32) % 24, level = 63 - ((i - 32) / 24) * 6;
        // Entry 36 has h = 4 and level 63, so up is 31 and down is 32, which gives {63, 31, 0}.
        const auto up = static_cast<uint8_t>(level * (h % 8) / 8), full = static_cast<uint8_t>(level);
        const auto down = static_cast<uint8_t>(full - up);
        if (h < 8) p[i] = {full, up, 0};
        else if (h < 16) p[i] = {down, full, up};
        else p[i] = {up, down, full};
    }
    return p;
}

DacPalette MakeText() {
    // Zeroed first, so entries 16 to 255 stay black.
    DacPalette p{};
    for (int i = 0; i < 16; ++i) p[i] = Classic[i];
    return p;
}

DacPalette Entries = MakeDefault();
bool Changed = true;
long Writes = 0;

// Values out of range wrap and are not clamped: 64 becomes 0 and -1 becomes 63.
uint8_t Six(int v) { return static_cast<uint8_t>(v & 63); }

}  // namespace

void SetDac(int index, int red, int green, int blue) {
    Entries[static_cast<size_t>(index & 255)] = {Six(red), Six(green), Six(blue)};
    Changed = true;
    ++Writes;
}

Rgb6 GetDac(int index) { return Entries[static_cast<size_t>(index & 255)]; }
// Refers to the live store, so later writes show through it.
const DacPalette& Dac() { return Entries; }
bool DacChanged() { return Changed; }
long DacWrites() { return Writes; }
void ClearDacChanged() { Changed = false; }

void ResetDac() {
    static const DacPalette initial = MakeDefault();
    // A reset replaces all entries and raises the flag, but leaves the count in Writes as it was.
    Entries = initial;
    Changed = true;
}

const DacPalette& TextPalette() {
    static const DacPalette text = MakeText();
    return text;
}

}  // namespace moxil
