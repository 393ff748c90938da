/*
 * Remembers the button and menu of the last close and its time; ShouldOpen refuses only that pair,
 * and only within kReopenPause.
 */
#include "app/drop_down_rule.h"

#include <utility>

namespace plenquor {

TDropDownRule::TDropDownRule(TClock clock) : FClock(std::move(clock)) {}

bool TDropDownRule::ShouldOpen(const void* button, const void* menu) {
    // Checking FButton for null keeps the forgotten state from matching null arguments.
    const bool samePair = button == FButton && menu == FMenu && FButton != nullptr;
    if (samePair && FClock() - FClosedAt < kReopenPause) {
        FButton = nullptr;
        FMenu = nullptr;
        return false;
    }
    return true;
}

void TDropDownRule::MenuClosed(const void* button, const void* menu) {
    FButton = button;
    FMenu = menu;
    FClosedAt = FClock();
}

} // namespace plenquor
