#pragma once
#include <string>

#include "qr/bit_array.h"

namespace plenquor::testing {

// The bits of an array as '0'/'1' characters, bit 0 first.
inline std::string BitString(const TBitArray& bits) {
    std::string s;
    for (int i = 0; i < bits.GetSize(); ++i) s += bits.Get(i) ? '1' : '0';
    return s;
}

} // namespace plenquor::testing
