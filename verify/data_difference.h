#pragma once
// Saying how the data a scanner read differ from those expected.
#include <optional>
#include <string>
#include <string_view>

namespace plenquor {

// Nothing when `read` equals `expected`; otherwise a sentence naming the
// first byte (counted from 1) where they differ and both lengths.
std::optional<std::string> DescribeDataDifference(std::string_view read, std::string_view expected);

} // namespace plenquor
