/*
 * Tests PreviewFileNames, which turns a file-name template and a list of items into the names a
 * save would give them, for at most the first hundred items. A name carries the extension of the
 * chosen picture format, an empty template falls back to the default one, and a template that
 * yields nothing gives NoName. Equal names get no counters. The second test takes column values
 * from the table row attached to an item.
 */
#include "batch/file_name_preview.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

using Names = std::vector<std::u16string>;

std::vector<TListItem> ItemsOf(const Names& texts) {
    std::vector<TListItem> items;
    // Each item is built from its text alone, with no table row.
    for (const std::u16string& text : texts) items.emplace_back(text);
    return items;
}

TEST(PreviewFileNames, NamesTheFirstHundredItemsWithTheExtensionTheSaveWrites) {
    const struct {
        const char* what;
        std::u16string fileNameTemplate;
        Names items;
        TPictureFormat format;
        Names expected;
    } cases[] = {
        {"the default template", u"Output <number>", {u"a", u"b"}, TPictureFormat::kPng, {u"Output 1.png", u"Output 2.png"}},
        {"JPEG is written as .jpg", u"<text>", {u"Shop"}, TPictureFormat::kJpeg, {u"Shop.jpg"}},
        {"SVG", u"<text>", {u"Shop"}, TPictureFormat::kSvg, {u"Shop.svg"}},
        {"no counters for equal names", u"<text>", {u"Shop", u"Shop"}, TPictureFormat::kGif, {u"Shop.gif", u"Shop.gif"}},
        {"an empty template names as the save does", u"", {u"a"}, TPictureFormat::kBmp, {u"Output 1.bmp"}},
        {"a template that gives nothing", u"<lastname>", {u"a"}, TPictureFormat::kBmp, {u"NoName.bmp"}},
        {"vCard names", u"<lastname>, <firstname>", {u"BEGIN:VCARD\rN:Doe;Jane\rEND:VCARD"}, TPictureFormat::kPng,
         {u"Doe Jane.png"}},
        {"an empty list", u"Output <number>", {}, TPictureFormat::kPng, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreviewFileNames(c.fileNameTemplate, ItemsOf(c.items), c.format), c.expected);
    }
    // 250 items, but only the first hundred are named, the last being number 100.
    const Names many(250, u"x");
    const Names previewed = PreviewFileNames(u"Output <number>", ItemsOf(many), TPictureFormat::kPng);
    ASSERT_EQ(previewed.size(), 100u);
    EXPECT_EQ(previewed.back(), u"Output 100.png");
}

TEST(PreviewFileNames, ColumnsComeFromTheItemsRows) {
    const auto header = std::make_shared<const Names>(Names{u"sku", u"text"});
    const std::vector<TListItem> items = {TListItem(u"Mug", TTableRow(header, {u"A-1", u"Mug"})), TListItem(u"typed")};
    // "SKU" finds the "sku" header without regard to case; the item without a row gets an empty
    // column, and the blank before its text does not survive into the name.
    EXPECT_EQ(PreviewFileNames(u"<column:SKU> <text>", items, TPictureFormat::kPng), (Names{u"A-1 Mug.png", u"typed.png"}));
}

} // namespace
} // namespace plenquor
