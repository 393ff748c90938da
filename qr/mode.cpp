#include "qr/mode.h"

namespace plenquor {
namespace {

struct ModeRow {
    int indicator;
    int countBits[3];  // versions 1-9, 10-26, 27-40
};

// Indexed by the ordinal of TMode.
constexpr ModeRow kModes[] = {
    {0b0000, {0, 0, 0}},    // qmTerminator
    {0b0001, {10, 12, 14}}, // qmNumeric
    {0b0010, {9, 11, 13}},  // qmAlphanumeric
    {0b0011, {0, 0, 0}},    // qmStructuredAppend
    {0b0100, {8, 16, 16}},  // qmByte
    {0b0111, {0, 0, 0}},    // qmECI
    {0b1000, {8, 10, 12}},  // qmKanji
    {0b0101, {0, 0, 0}},    // qmFNC1FirstPosition
    {0b1001, {0, 0, 0}},    // qmFNC1SecondPosition
    {0b1101, {8, 10, 12}},  // qmHanzi
};

} // namespace

int GetModeIndicator(TMode Mode) { return kModes[static_cast<int>(Mode)].indicator; }

int GetCharCountBits(TMode Mode, int VersionNumber) {
    const int column = VersionNumber <= 9 ? 0 : (VersionNumber <= 26 ? 1 : 2);
    return kModes[static_cast<int>(Mode)].countBits[column];
}

} // namespace plenquor
