#pragma once
// When a button's drop-down menu opens. Clicking the button while its menu
// is open first closes the menu, and the same click then reaches the
// button: it must not open the menu again at once.
#include <chrono>
#include <functional>

namespace plenquor {

class TDropDownRule {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kReopenPause{100};

    explicit TDropDownRule(TClock clock = [] { return std::chrono::steady_clock::now(); });

    // Whether a click on the button should open the menu. False only for the
    // pair whose menu closed less than kReopenPause ago; that pair is then
    // forgotten, so the next click opens it.
    bool ShouldOpen(const void* button, const void* menu);
    // The menu, opened from the button, has just closed.
    void MenuClosed(const void* button, const void* menu);

private:
    TClock FClock;
    const void* FButton = nullptr;
    const void* FMenu = nullptr;
    std::chrono::steady_clock::time_point FClosedAt;
};

} // namespace plenquor
