// "Print Labels...": the choices kept in settings.ini, the sheets offered,
// and what makes a sheet that cannot be made.
#include "app/label_print.h"

#include "core/errors.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

TEST(LabelPrintChoice, SettingsKeepTheChoiceAndAnUnusableValueGivesTheDefault) {
    struct Case {
        const char* stored;
        TLabelPrintChoice expected;
    };
    TLabelPrintChoice lines;
    lines.sheet = "Avery L7160";
    lines.caption = TLabelCaptionKind::kLines;
    lines.captionLines = u"<column:name>\n<number>";
    lines.copies = 3;
    TLabelPrintChoice grid;
    grid.columns = 2;
    grid.rows = 5;
    grid.caption = TLabelCaptionKind::kName;
    grid.firstLabel = 4;
    grid.cropMarks = true;
    const Case cases[] = {
        {"", TLabelPrintChoice{}},
        {"LabelSheet=Avery L7160\r\nLabelCaption=<column:name>\\n<number>\r\nLabelCopies=3\r\n", lines},
        {"LabelGrid=2X5\r\nLabelCaption=name\r\nLabelFirst=4\r\nLabelCropMarks=1\r\n", grid},
        // A grid beyond reason, copies below one and a first label of 0.
        {"LabelGrid=0x8\r\nLabelCopies=-5\r\nLabelFirst=0\r\nLabelSheet=\r\n", TLabelPrintChoice{}},
        {"LabelGrid=3x8x2\r\nLabelCopies=99999999\r\n", [] {
             // The copies above kMaxCopies are cut down to kMaxCopies rather than dropped. The
             // malformed grid "3x8x2" in the same case is ignored, so copies is the only field
             // that differs from the default.
             TLabelPrintChoice most;
             most.copies = kMaxCopies;
             return most;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case is preceded by the section header, so the stored text holds only the entries.
        // An empty stored text gives a section with no keys and a wholly default choice.
        const auto ini = TSettingsIni::Parse("settings.ini", std::string("[Settings]\r\n") + c.stored);
        const TLabelPrintChoice read = ReadLabelPrintChoice(ini);
        EXPECT_EQ(read, c.expected);
    }
    // A kLines caption is stored as its lines joined by an escaped break, so the line break inside
    // captionLines becomes a backslash and n and stays on one settings line.
    EXPECT_EQ(CaptionToStore(lines), u"<column:name>\\n<number>");
    EXPECT_EQ(CaptionToStore(grid), u"name");
    // A default choice has no caption and stores it as "none", and a kName caption stores as
    // "name". The grid "2X5" read above comes back lower case from GridToStore.
    EXPECT_EQ(CaptionToStore(TLabelPrintChoice{}), u"none");
    EXPECT_EQ(GridToStore(grid), u"2x5");
}

// With an empty search text, LabelSheetEntries lists the two plain papers first and then at least
// every catalogue product. A lower-case search text finds the product whose name holds it in upper
// case, and a text that no entry holds gives an empty list.
TEST(LabelPrintChoice, PapersComeFirstAndTheSearchFindsProducts) {
    const TLabelCatalogue catalogue;  // the built-in products
    const std::vector<TLabelSheetEntry> all = LabelSheetEntries(catalogue, "");
    ASSERT_GE(all.size(), 2u + catalogue.Products().size());
    EXPECT_EQ(all[0].name, "A4");
    EXPECT_EQ(all[1].name, "Letter");
    const std::vector<TLabelSheetEntry> found = LabelSheetEntries(catalogue, "l7160");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Avery L7160");
    // The description gives the paper, the label count and the label size of the product.
    EXPECT_EQ(found[0].description, "A4, 21 labels of 63.5 x 38.1 mm");
    EXPECT_TRUE(LabelSheetEntries(catalogue, "nothing like it").empty());
}

// Each case changes one field of a default choice through with(), so the error can be laid to that
// field alone. LabelPrintRequest must throw an Error whose message holds the given words.
TEST(LabelPrintChoice, ASheetThatCannotBeMadeSaysWhy) {
    const TLabelCatalogue catalogue;
    struct Case {
        const char* what;
        TLabelPrintChoice choice;
        const char* message;
    };
    const auto with = [](auto change) {
        TLabelPrintChoice choice;
        change(choice);
        return choice;
    };
    const Case cases[] = {
        {"no such product", with([](TLabelPrintChoice& c) { c.sheet = "Avery 99999"; }), "No label product"},
        {"caption without a keyword",
         with([](TLabelPrintChoice& c) {
             // A kLines caption must name a keyword in angle brackets; plain words alone are
             // refused.
             c.caption = TLabelCaptionKind::kLines;
             c.captionLines = u"plain words";
         }),
         "need a keyword"},
        {"four caption lines",
         with([](TLabelPrintChoice& c) {
             c.caption = TLabelCaptionKind::kLines;
             // Four lines are one more than the three a caption may have.
             c.captionLines = u"<text>\n<text>\n<text>\n<text>";
         }),
         "three lines"},
        {"labels too small",
         with([](TLabelPrintChoice& c) {
             // A 60 by 80 grid splits the sheet into 4800 labels, each too small to hold a symbol.
             c.columns = 60;
             c.rows = 80;
         }),
         "leave no room for a symbol"},
        {"first label beyond the sheet", with([](TLabelPrintChoice& c) { c.firstLabel = 25; }),
         "The first label 25 is beyond the 24 labels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The last case's message shows that a default choice has 24 labels, so a first label
            // of 25 lies one past the end.
            LabelPrintRequest(c.choice, catalogue, TSymbolLook{}, u"");
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // Caption lines typed with a last line break, or with CR LF, are the same lines.
    const TLabelSheetRequest request = LabelPrintRequest(with([](TLabelPrintChoice& c) {
                                                             c.caption = TLabelCaptionKind::kLines;
                                                             // The text mixes a CR LF break with a final LF. The
                                                             // request still splits it into exactly two lines,
                                                             // taking CR LF as one break and dropping the empty
                                                             // line after the last break.
                                                             c.captionLines = u"<text>\r\n<number>\n";
                                                         }),
                                                         catalogue, TSymbolLook{}, u"");
    ASSERT_TRUE(request.caption);
    EXPECT_EQ(request.caption->lines, (std::vector<std::u16string>{u"<text>", u"<number>"}));
}

// PlaceLabels places items in order onto the maker's sheet and returns the counts and problem
// texts. It returns no outcome when the progress callback asks it to stop.
TEST(PlaceLabels, CountsPlacedAndFailedItemsAndStopsWhenTold) {
    TLabelSheetRequest request;
    request.layout = EvenGridLayout(210, 297, 3, 8, 10);
    // The second item is 8000 characters long, more than a label can take, so it fails while the
    // others are placed.
    const std::vector<TListItem> items = {{u"one"}, {std::u16string(8000, u'x')}, {u"three"}, {u"four"}};
    TByteString pdf("labels.pdf");
    TLabelSheetMaker maker(pdf, request);
    // The count 2 limits this call to the first two items, giving one placed and one failed. The
    // problem text numbers items from 1, hence "Item 2: ".
    const std::optional<TLabelPrintOutcome> firstTwo = PlaceLabels(maker, items, 2);
    ASSERT_TRUE(firstTwo);
    EXPECT_EQ(firstTwo->placed, 1u);
    EXPECT_EQ(firstTwo->failed, 1u);
    ASSERT_EQ(firstTwo->problems.size(), 1u);
    EXPECT_EQ(firstTwo->problems[0].rfind("Item 2: ", 0), 0u) << firstTwo->problems[0];
    std::vector<std::size_t> told;
    // The callback is told the number placed so far and returns whether to go on. It returns false
    // once one label is placed, so the call stops after the first item, returns no outcome, and
    // the callback runs just once.
    const auto stopAfterOne = [&](std::size_t placed) {
        told.push_back(placed);
        return placed < 1;
    };
    EXPECT_FALSE(PlaceLabels(maker, items, items.size(), stopAfterOne));
    EXPECT_EQ(told, (std::vector<std::size_t>{1}));
}

// With a 3 by 8 grid each page holds 24 labels. The expected pages fit (firstLabel - 1 + items ×
// copies) / 24 rounded up, never below one. The items on the first page fit the free slots from
// firstLabel on, divided by copies and rounded up.
TEST(LabelSheetPages, CountsTheLabelsTakenFromTheFirstLabelOn) {
    struct Case {
        int firstLabel;
        int copies;
        std::size_t items;
        int pages;
        std::size_t onFirstPage;
    };
    // Worked cases: first label 5 leaves 20 slots, which with 2 copies take 10 items; 11 items
    // need 4 + 22 = 26 slots, so 2 pages. With 5 copies, 24 slots start 5 items, the fifth running
    // onto page two. 10000 copies of one item need 10000 / 24, rounded up to 417 pages, and zero
    // items still give one page.
    const Case cases[] = {
        {1, 1, 0, 1, 24}, {1, 1, 24, 1, 24}, {1, 1, 25, 2, 24}, {24, 1, 2, 2, 1},
        {5, 2, 10, 1, 10}, {5, 2, 11, 2, 10}, {1, 5, 5, 2, 5},  {1, 10000, 1, 417, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstLabel) + " " + std::to_string(c.copies) + " " + std::to_string(c.items));
        TLabelSheetRequest request;
        request.layout = EvenGridLayout(210, 297, 3, 8, 10);
        request.firstLabel = c.firstLabel;
        request.copies = c.copies;
        EXPECT_EQ(LabelSheetPages(request, c.items), c.pages);
        EXPECT_EQ(ItemsOnFirstPage(request), c.onFirstPage);
    }
}

} // namespace
} // namespace plenquor
