/*
 * Splits text into lines, copying each view that SplitLinesWith yields into its own string.
 */
#include "input/line_splitter.h"

namespace plenquor {

std::vector<std::u16string> SplitTextLines(std::u16string_view text) {
    return SplitLinesWith(text, [](std::u16string_view line) { return std::u16string(line); });
}

} // namespace plenquor
