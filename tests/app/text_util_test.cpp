#include "app/text_util.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

TEST(SameText, IgnoresCaseOfCommonScripts) {
    EXPECT_TRUE(SameText(u"Settings", u"sETTINGS"));
    EXPECT_TRUE(SameText(u"Fran\u00C7ais", u"fran\u00E7ais"));
    EXPECT_TRUE(SameText(u"\u0141\u00F3d\u017A", u"\u0142\u00D3D\u0179"));  // Łódź
    EXPECT_TRUE(SameText(u"\u0391\u03B8", u"\u03B1\u0398"));                // Greek
    EXPECT_TRUE(SameText(u"\u0416\u0401", u"\u0436\u0451"));                // Cyrillic
    EXPECT_FALSE(SameText(u"a", u"b"));
    EXPECT_FALSE(SameText(u"a", u"aa"));
    EXPECT_FALSE(SameText(u"\u00D7", u"\u00F7"));  // multiplication and division signs
}

} // namespace
} // namespace plenquor
