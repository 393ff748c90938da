/*
 * Non-template wrappers of the line splitter for UTF-16 text: copying each line out, or testing
 * line lengths.
 */
#include "core/lines.h"

namespace plenquor {

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    return SplitLinesWith(text, [](std::u16string_view line) { return std::u16string(line); });
}

bool HasLineLongerThan(std::u16string_view text, size_t length) {
    bool longer = false;
    // ForEachLine cannot stop early, so every line is visited and the flag only records whether
    // one was too long.
    ForEachLine(text, [&](std::u16string_view line) { longer = longer || line.size() > length; });
    return longer;
}

} // namespace plenquor
