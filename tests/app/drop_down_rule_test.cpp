/*
 * Tests TDropDownRule, which refuses to reopen a menu on a click at the same button and menu
 * within 100 ms of that menu closing. Its clock is a lambda over a local time that each test moves
 * forward by hand.
 */
#include "app/drop_down_rule.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

using namespace std::chrono_literals;
using TTime = std::chrono::steady_clock::time_point;

TEST(DropDownRule, AClickSoonAfterTheMenuClosedDoesNotReopenIt) {
    // Only the addresses of these ints are used, as distinct identities for the buttons and menus.
    const int button = 0, otherButton = 0, menu = 0, otherMenu = 0;
    struct Case {
        const char* what;
        const void* button;
        const void* menu;
        std::chrono::milliseconds after;
        bool opens;
    };
    const Case cases[] = {
        {"the click that closed the menu", &button, &menu, 0ms, false},
        {"just under the pause", &button, &menu, 99ms, false},
        {"after the pause", &button, &menu, 100ms, true},
        {"another button", &otherButton, &menu, 10ms, true},
        {"another menu", &button, &otherMenu, 10ms, true},
    };
    for (const Case& c : cases) {
        TTime now{};
        TDropDownRule rule([&] { return now; });
        rule.MenuClosed(&button, &menu);
        now += c.after;
        EXPECT_EQ(rule.ShouldOpen(c.button, c.menu), c.opens) << c.what;
    }
}

// A refusal is used up. After one refused click the same pair opens again, although only 40 ms
// have passed since the menu closed.
TEST(DropDownRule, TheRefusedPairIsForgottenSoTheNextClickOpens) {
    const int button = 0, menu = 0;
    TTime now{};
    TDropDownRule rule([&] { return now; });
    EXPECT_TRUE(rule.ShouldOpen(&button, &menu)) << "the first click";
    rule.MenuClosed(&button, &menu);
    now += 20ms;
    EXPECT_FALSE(rule.ShouldOpen(&button, &menu));
    now += 20ms;
    EXPECT_TRUE(rule.ShouldOpen(&button, &menu));
}

} // namespace
} // namespace plenquor
