#pragma once
// QR Code data modes with their 4-bit indicators and character count widths.
#include <cstdint>

namespace plenquor {

enum class TMode : uint8_t {
    qmTerminator,
    qmNumeric,
    qmAlphanumeric,
    qmStructuredAppend,
    qmByte,
    qmECI,
    qmKanji,
    qmFNC1FirstPosition,
    qmFNC1SecondPosition,
    qmHanzi,
};

int GetModeIndicator(TMode Mode);
// Width of the character count field for a version number 1 to 40.
int GetCharCountBits(TMode Mode, int VersionNumber);

} // namespace plenquor
