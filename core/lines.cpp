#include "core/lines.h"

namespace plenquor {

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    return SplitLinesWith(text, [](std::u16string_view line) { return std::u16string(line); });
}

} // namespace plenquor
