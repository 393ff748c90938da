/*
 * Checks the typed logo ratio: unparsable text counts as the default ratio, and values outside the
 * range are refused.
 */
#include "app/option_tables.h"

#include "app/settings_ini.h"

namespace plenquor {

std::optional<int> AcceptedLogoRatio(std::u16string_view text) {
    const int ratio = ParseIniInteger(text).value_or(look::kLogoRatio);
    if (ratio < look::kMinLogoRatio || ratio > look::kMaxLogoRatio) return std::nullopt;
    return ratio;
}

} // namespace plenquor
