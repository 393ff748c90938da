/*
 * Reads "WxH" size text: the 'x' is found regardless of case, and each side must be a whole number
 * of at least 1 with nothing else around it.
 */
#include "cli/size_text.h"

#include "core/text.h"

#include <charconv>
#include <string_view>

namespace plenquor {
namespace {

std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars refuses a leading '+', spaces and values out of int's range. For example, "0x5"
    // splits into "0" and "5" and fails on the zero.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

} // namespace

std::optional<TPictureSize> ParseSizeText(const std::string& text) {
    // Only the position is taken from the lower-cased copy; the original text is then sliced at
    // that position.
    const std::size_t x = AsciiLowerCase(text).find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::optional<int> width = ParseWholeNumber(std::string_view(text).substr(0, x));
    const std::optional<int> height = ParseWholeNumber(std::string_view(text).substr(x + 1));
    if (!width || !height) return std::nullopt;
    return TPictureSize{*width, *height};
}

} // namespace plenquor
