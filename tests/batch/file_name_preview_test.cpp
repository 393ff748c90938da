#include "batch/file_name_preview.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

using Names = std::vector<std::u16string>;

TEST(PreviewFileNames, NamesTheFirstHundredItemsWithTheFormatInLowerCase) {
    const struct {
        const char* what;
        std::u16string fileNameTemplate;
        Names items;
        std::u16string format;
        Names expected;
    } cases[] = {
        {"the default template", u"Output <number>", {u"a", u"b"}, u"PNG", {u"Output 1.png", u"Output 2.png"}},
        {"JPEG previews .jpeg", u"<text>", {u"Shop"}, u"JPEG", {u"Shop.jpeg"}},
        {"no counters for equal names", u"<text>", {u"Shop", u"Shop"}, u"GIF", {u"Shop.gif", u"Shop.gif"}},
        {"an empty template names nothing usable", u"", {u"a"}, u"BMP", {u"NoName.bmp"}},
        {"vCard names", u"<lastname>, <firstname>", {u"BEGIN:VCARD\rN:Doe;Jane\rEND:VCARD"}, u"PNG",
         {u"Doe Jane.png"}},
        {"an empty list", u"Output <number>", {}, u"PNG", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreviewFileNames(c.fileNameTemplate, c.items, c.format), c.expected);
    }
    const Names many(250, u"x");
    const Names previewed = PreviewFileNames(u"Output <number>", many, u"PNG");
    ASSERT_EQ(previewed.size(), 100u);
    EXPECT_EQ(previewed.back(), u"Output 100.png");
}

} // namespace
} // namespace plenquor
