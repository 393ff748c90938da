#include "batch/given_names.h"

#include <gtest/gtest.h>

#include <string>

namespace plenquor {
namespace {

std::string Name(int number) { return "Output " + std::to_string(number) + ".png"; }

// Past the names kept in memory the others go to disk: every name given is
// found wherever it is kept, no other is, and a name taken back is free.
TEST(GivenNames, FindsEveryNameGivenWhereverItIsKept) {
    constexpr int kNames = 300'000;  // several moves to disk
    TGivenNames names;
    for (int i = 1; i <= kNames; i += 2) names.Insert(Name(i));
    for (int i = 1; i <= kNames; ++i) {
        ASSERT_EQ(names.Contains(Name(i)), i % 2 == 1) << Name(i);
    }
    EXPECT_FALSE(names.Contains(""));
    EXPECT_FALSE(names.Contains("Output 1.pn"));
    EXPECT_FALSE(names.Contains("Output 1.png "));

    const struct {
        const char* what;
        int number;
    } erased[] = {{"one moved to disk first", 1}, {"one moved later", 200'001}, {"one still in memory", kNames - 1}};
    for (const auto& e : erased) {
        SCOPED_TRACE(e.what);
        names.Erase(Name(e.number));
        EXPECT_FALSE(names.Contains(Name(e.number)));
        names.Insert(Name(e.number));
        EXPECT_TRUE(names.Contains(Name(e.number)));
    }
}

} // namespace
} // namespace plenquor
