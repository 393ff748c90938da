#pragma once
// The fuzz targets' one way to report a broken promise: a crash, which
// libFuzzer records with the input that caused it.
#include <cstdlib>

namespace plenquor::fuzz {

inline void Require(bool condition) {
    if (!condition) std::abort();
}

} // namespace plenquor::fuzz
