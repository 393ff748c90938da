/*
 * Compares the bytes a scanner read with those expected and, when they differ, names the first
 * differing byte.
 */
#include "verify/data_difference.h"

#include <algorithm>

namespace plenquor {

std::optional<std::string> DescribeDataDifference(std::string_view read, std::string_view expected) {
    if (read == expected) return std::nullopt;
    const auto firstDifference = std::mismatch(read.begin(), read.end(), expected.begin(), expected.end());
    // When one is a prefix of the other, the position is one past the shorter: "ab" read against
    // "abc" gives byte 3.
    const size_t position = static_cast<size_t>(firstDifference.first - read.begin()) + 1;
    return "The symbol's data differ from the item's from byte " + std::to_string(position) + " on: the symbol holds " +
           std::to_string(read.size()) + " bytes, the item " + std::to_string(expected.size()) + ".";
}

} // namespace plenquor
