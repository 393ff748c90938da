// plenquor-batch --sheet run as a separate process; its PDF read back with
// poppler's pdftoppm and pdftotext, every label's symbol decoded with zbar.
#include "tests/cli/batch_command_fixture.h"
#include "tests/cli/pdf_pages.h"
#include "tests/support/zbar_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::GrayImage;
using testing::ProcessResult;

constexpr int kDpi = 150;

// A rectangle on a page, mm from its top-left corner.
struct TCell {
    double left, top, width, height;
};

// Where label `index` of a sheet lies: a grid of equal cells at a pitch.
struct TSheetGeometry {
    int columns, rows;
    double left, top, width, height, pitchX, pitchY;

    TCell Cell(int index) const {
        return {left + index % columns * pitchX, top + index / columns * pitchY, width, height};
    }
    int Labels() const { return columns * rows; }
};

// A4, 3 x 8 inside the default page margin of 10 mm.
constexpr TSheetGeometry kA4By3x8 = {3, 8, 10, 10, 190.0 / 3, 277.0 / 8, 190.0 / 3, 277.0 / 8};

int Pixels(double mm, int dpi = kDpi) { return testing::PixelsOfMm(mm, dpi); }

GrayImage Crop(const GrayImage& page, const TCell& cell, int dpi = kDpi) {
    return testing::CropMm(page, cell.left, cell.top, cell.width, cell.height, dpi);
}

bool IsBlank(const GrayImage& part) {
    return std::all_of(part.pixels.begin(), part.pixels.end(), [](uint8_t pixel) { return pixel > 250; });
}

// The darkest pixel within half a millimetre of a point: a thin line there,
// however it fell on the pixel grid, shows.
uint8_t DarkestNear(const GrayImage& page, double xMm, double yMm) {
    const GrayImage near = Crop(page, {xMm - 0.5, yMm - 0.5, 1, 1});
    return *std::min_element(near.pixels.begin(), near.pixels.end());
}

// A word that pdftotext -bbox found, in points.
struct TWord {
    std::string text;
    double xMin, yMin, xMax, yMax;
};

// The number in name="number" of an element's start tag.
double Attribute(const std::string& tag, const std::string& name) {
    const std::size_t at = tag.find(" " + name + "=\"");
    return at == std::string::npos ? -1 : std::stod(tag.substr(at + name.size() + 3));
}

// Runs where BatchCommand does, and reads the PDF back.
class BatchSheet : public BatchCommand {
protected:
    BatchSheet() { ::setenv("LSAN_OPTIONS", "suppressions=" PLENQUOR_SOURCE_DIR "/tests/cli/fontconfig_leaks.supp", 1); }

    void WriteItems(int count) {
        std::string items;
        for (int i = 1; i <= count; ++i) items += "Product " + std::to_string(i) + "\n";
        folder.Write("items.txt", items);
    }

    // Every page of the PDF as a picture of kDpi.
    std::vector<GrayImage> Pages(const std::string& pdf, int dpi = kDpi) {
        return testing::PdfPages(PLENQUOR_PDFTOPPM, pdf, folder.path(), dpi);
    }

    // The words of every page, in points from the page's top-left corner.
    std::vector<std::vector<TWord>> Words(const std::string& pdf) {
        const ProcessResult result = testing::RunProcess(PLENQUOR_PDFTOTEXT, {"-bbox", pdf, "-"}, folder.path());
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        std::vector<std::vector<TWord>> pages;
        const std::string& html = result.out;
        for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
            if (html.compare(at, 6, "<page ") == 0) pages.emplace_back();
            if (html.compare(at, 6, "<word ") != 0 || pages.empty()) continue;
            const std::size_t textStart = html.find('>', at) + 1;
            const std::string tag = html.substr(at, textStart - at);
            pages.back().push_back({html.substr(textStart, html.find('<', textStart) - textStart),
                                    Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                                    Attribute(tag, "yMax")});
        }
        return pages;
    }

    // The words of a one-page PDF in reading order, rows down the page and
    // words along a row, each followed by a blank.
    std::string WordsInReadingOrder(const std::string& pdf) {
        const std::vector<std::vector<TWord>> words = Words(pdf);
        if (words.size() != 1) return std::to_string(words.size()) + " pages";
        std::vector<TWord> inOrder = words[0];
        std::sort(inOrder.begin(), inOrder.end(), [](const TWord& a, const TWord& b) {
            return std::lround(a.yMin) != std::lround(b.yMin) ? a.yMin < b.yMin : a.xMin < b.xMin;
        });
        std::string text;
        for (const TWord& word : inOrder) text += word.text + " ";
        return text;
    }
};

std::vector<std::string> DecodeCell(const GrayImage& page, const TCell& cell, int dpi = kDpi) {
    return testing::DecodeQrBytes(Crop(page, cell, dpi));
}

constexpr double kPointsPerMm = 72 / 25.4;

bool Inside(const TWord& word, const TCell& cell) {
    return word.xMin >= cell.left * kPointsPerMm && word.xMax <= (cell.left + cell.width) * kPointsPerMm &&
           word.yMin >= cell.top * kPointsPerMm && word.yMax <= (cell.top + cell.height) * kPointsPerMm;
}

// The list fills three sheets row by row; every label's symbol is read back
// in its own cell as its item, and its caption lies inside the label, under
// a symbol that is whole above it.
TEST_F(BatchSheet, LaysTheItemsInListOrderWithCaptionsUnderTheirSymbols) {
    WriteItems(50);
    const ProcessResult result = Run({"--sheet", "A4", "--grid", "3x8", "--caption", "-o", "labels.pdf", "items.txt"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<GrayImage> pages = Pages("labels.pdf");
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::vector<TWord>> words = Words("labels.pdf");
    ASSERT_EQ(words.size(), 3u);

    for (int label = 0; label < 3 * kA4By3x8.Labels(); ++label) {
        const int item = label + 1;
        SCOPED_TRACE("label " + std::to_string(item));
        const GrayImage& page = pages[label / kA4By3x8.Labels()];
        const TCell cell = kA4By3x8.Cell(label % kA4By3x8.Labels());
        if (item > 50) {
            EXPECT_TRUE(IsBlank(Crop(page, cell)));
            continue;
        }
        const std::string text = "Product " + std::to_string(item);
        EXPECT_EQ(DecodeCell(page, cell), std::vector<std::string>{text});

        std::vector<TWord> caption;
        for (const TWord& word : words[label / kA4By3x8.Labels()]) {
            const double x = (word.xMin + word.xMax) / 2 / kPointsPerMm, y = (word.yMin + word.yMax) / 2 / kPointsPerMm;
            if (x > cell.left && x < cell.left + cell.width && y > cell.top && y < cell.top + cell.height) {
                caption.push_back(word);
            }
        }
        ASSERT_EQ(caption.size(), 2u);
        EXPECT_EQ(caption[0].text + " " + caption[1].text, text);
        for (const TWord& word : caption) EXPECT_TRUE(Inside(word, cell)) << word.text;
        const TCell aboveCaption = {cell.left, cell.top, cell.width, caption[0].yMin / kPointsPerMm - cell.top};
        EXPECT_EQ(DecodeCell(page, aboveCaption), std::vector<std::string>{text});
    }
}

struct TProductCase {
    const char* sheet;
    double pageWidth, pageHeight;  // mm
    TSheetGeometry labels;
};

// A label product's labels lie where the maker prints them: the outlines
// trace them, and each symbol is read in its label.
TEST_F(BatchSheet, PutsAProductsLabelsWhereTheyArePrinted) {
    WriteItems(3);
    constexpr double in = 25.4;
    constexpr double pt = in / 72;
    // The template database's geometry: where it and the built-in table
    // differ, the database's holds.
    const TProductCase cases[] = {
        {"l7160", 210, 297, {3, 7, 21.2 * pt, 43.9 * pt, 181.4 * pt, 108 * pt, 187.2 * pt, 108 * pt}},
        {"Avery 5160", 8.5 * in, 11 * in,
         {3, 10, 0.15625 * in, 0.5 * in, 2.625 * in, 1 * in, 2.78125 * in, 1 * in}},
        {"L7159", 210, 297, {3, 8, 7.21, 12.9, 63.5, 33.9, 66.04, 33.9}},
    };
    for (const TProductCase& c : cases) {
        SCOPED_TRACE(c.sheet);
        const ProcessResult result = Run({"--sheet", c.sheet, "--outline", "-o", "labels.pdf", "items.txt"});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const std::vector<GrayImage> pages = Pages("labels.pdf");
        ASSERT_EQ(pages.size(), 1u);
        const GrayImage& page = pages[0];
        // pdftoppm rounds a page's size in pixels up or down.
        EXPECT_NEAR(page.width, Pixels(c.pageWidth), 1);
        EXPECT_NEAR(page.height, Pixels(c.pageHeight), 1);
        for (int label = 0; label < c.labels.Labels(); ++label) {
            SCOPED_TRACE(label);
            const TCell cell = c.labels.Cell(label);
            const double middleX = cell.left + cell.width / 2, middleY = cell.top + cell.height / 2;
            EXPECT_LT(DarkestNear(page, cell.left, middleY), 200);
            EXPECT_LT(DarkestNear(page, middleX, cell.top), 200);
            EXPECT_LT(DarkestNear(page, cell.left + cell.width, middleY), 200);
            EXPECT_LT(DarkestNear(page, middleX, cell.top + cell.height), 200);
            EXPECT_GT(DarkestNear(page, cell.left + 1, middleY), 250);
            EXPECT_GT(DarkestNear(page, middleX, cell.top + 1), 250);
            const TCell inner = {cell.left + 0.5, cell.top + 0.5, cell.width - 1, cell.height - 1};
            if (label < 3) {
                EXPECT_EQ(DecodeCell(page, inner), std::vector<std::string>{"Product " + std::to_string(label + 1)});
            } else {
                EXPECT_TRUE(IsBlank(Crop(page, inner)));
            }
        }
    }
}

// Without --outline nothing but the symbols is drawn.
TEST_F(BatchSheet, DrawsNoOutlinesUnasked) {
    WriteItems(1);
    ASSERT_EQ(Run({"--sheet", "L7160", "-o", "labels.pdf", "items.txt"}).exitStatus, 0);
    const std::vector<GrayImage> pages = Pages("labels.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const TCell second = {(21.2 + 187.2) * 25.4 / 72, 43.9 * 25.4 / 72, 63.5, 38.1};
    EXPECT_TRUE(IsBlank(Crop(pages[0], {second.left - 1, second.top - 1, second.width + 2, second.height + 2})));
}

// --first leaves the labels before it empty; an item too long for a symbol
// leaves its own label empty, and the others keep their places.
TEST_F(BatchSheet, LeavesLabelsEmptyBeforeTheFirstAndForAnItemTooLong) {
    folder.Write("items.txt", "first\n" + std::string(8000, '9') + "\nthird\n");
    const ProcessResult result = Run({"--sheet", "a4", "--grid", "3x8", "--first", "5", "-o", "labels.pdf", "items.txt"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("item 2 (\"" + std::string(40, '9') + "…\") skipped: The text is too long"),
              std::string::npos)
        << result.err;
    const std::vector<GrayImage> pages = Pages("labels.pdf");
    ASSERT_EQ(pages.size(), 1u);
    for (int label = 0; label < 8; ++label) {
        SCOPED_TRACE(label + 1);
        const std::vector<std::string> decoded = DecodeCell(pages[0], kA4By3x8.Cell(label));
        if (label == 4) {
            EXPECT_EQ(decoded, std::vector<std::string>{"first"});
        } else if (label == 6) {
            EXPECT_EQ(decoded, std::vector<std::string>{"third"});
        } else {
            EXPECT_TRUE(IsBlank(Crop(pages[0], kA4By3x8.Cell(label))));
        }
    }
}

// --caption name sets the names a folder save would give: the template's,
// with counters for names given before.
TEST_F(BatchSheet, CaptionsByNameFollowTheTemplate) {
    folder.Write("items.txt", "Shop\nGate\nShop\n");
    const ProcessResult result =
        Run({"--sheet", "Letter", "--grid", "2x5", "--caption", "name", "--template", "<text>", "-o", "labels.pdf",
             "items.txt"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(WordsInReadingOrder("labels.pdf"), "Shop Gate Shop (2) ");
}

// A caption shows its text in the order it reads: the controls of writing
// direction are left out, as they are of file names.
TEST_F(BatchSheet, CaptionsLeaveOutDirectionControls) {
    folder.Write("items.txt", "\u202Eevil caption gnp.exe\n\u2067isolated\u2069 \u202Btext\u202C\n");
    const ProcessResult result =
        Run({"--sheet", "Letter", "--grid", "2x5", "--caption", "-o", "labels.pdf", "items.txt"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(WordsInReadingOrder("labels.pdf"), "evil caption gnp.exe isolated text ");
}

// A caption character that no installed font has prints as a box: said once
// a run, naming the first item, which is placed all the same.
TEST_F(BatchSheet, CaptionsWithCharactersNoFontHasAreWarnedOnce) {
    // U+0378 is assigned to no character, so no font can have it.
    folder.Write("items.txt", "plain\nA\u0378B\nC\u0378D\n");
    const ProcessResult result =
        Run({"--sheet", "Letter", "--grid", "2x5", "--caption", "-o", "labels.pdf", "items.txt"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string warning = "warning: The caption of item 2 holds characters that no installed font has";
    EXPECT_NE(result.err.find(warning), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("no installed font"), result.err.rfind("no installed font")) << result.err;
    EXPECT_NE(result.err.find("3 placed"), std::string::npos) << result.err;
}

struct TUsageCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;  // part of what stderr says
};

// Sheet options that make no sense stop with status 2 and a message, and
// the PDF that was there is left as it was.
TEST_F(BatchSheet, RefusesBadSheetOptionsWithStatusTwo) {
    WriteItems(2);
    folder.Write("labels.pdf", "old");
    fs::create_directory(folder / "sub");
    const TUsageCase cases[] = {
        {"no labels across", {"--sheet", "A4", "--grid", "0x3"}, "--grid: expected CxR"},
        {"unknown sheet", {"--sheet", "Avery 51600"},
         "--sheet \"Avery 51600\" names no label product, nor A4, Letter or custom; close are Avery 5160"},
        {"a part of several brands", {"--sheet", "3651"}, "names 2 label products: Avery 3651, Zweckform 3651; give the brand too"},
        {"geometry without custom", {"--sheet", "L7160", "--label", "20x20"}, "--label is for --sheet custom"},
        {"custom without its grid", {"--sheet", "custom", "--label", "20x20", "--page", "A4"},
         "--sheet custom needs --label WxH, --grid CxR and --page"},
        {"custom off the page", {"--sheet", "custom", "--label", "71x30", "--grid", "3x8", "--page", "A4"},
         "The 3 x 8 labels of 71 x 30 mm at a pitch of 71 x 30 mm take 213 x 240 mm"},
        {"custom from too far", {"--sheet", "custom", "--label", "60x30", "--grid", "3x8", "--page", "A4", "--origin", "40,10"},
         "leave the page of 210 x 297 mm"},
        {"custom overlapping", {"--sheet", "custom", "--label", "60x30", "--pitch", "50x30", "--grid", "3x8", "--page", "A4"},
         "overlap: the pitch is smaller than the label"},
        {"a custom size of nothing", {"--sheet", "custom", "--label", "60x0", "--grid", "3x8", "--page", "A4"},
         "--label: expected WxH"},
        {"no copies", {"--sheet", "L7160", "--copies", "0"}, "--copies"},
        {"a CD", {"--sheet", "Avery 5824"}, "names Avery 5824, which is not offered: CD labels are not offered."},
        {"paper without grid", {"--sheet", "Letter"}, "--sheet Letter needs --grid"},
        {"grid with a product", {"--sheet", "L7160", "--grid", "3x8"}, "the labels of Avery L7160 are its own, 21 a sheet"},
        {"margin with a product", {"--sheet", "5163", "--page-margin", "5"}, "--page-margin is for A4 or Letter"},
        {"first beyond the sheet", {"--sheet", "L7160", "--first", "22"}, "--first 22 is beyond the 21 labels"},
        {"margin leaving nothing", {"--sheet", "A4", "--grid", "2x2", "--page-margin", "105"}, "leaves nothing of A4"},
        {"first label 0", {"--sheet", "L7160", "--first", "0"},
         "plenquor-batch: --first takes a whole number from 1 to 21, the labels of a sheet.\n"},
        {"a first label below 0", {"--sheet", "A4", "--grid", "3x8", "--first", "-2"},
         "--first takes a whole number from 1 to 24, the labels of a sheet."},
        {"a first label that is no number", {"--sheet", "L7160", "--first", "one"},
         "--first: expected a whole number from 1, a label of the sheet"},
        {"an endless margin", {"--sheet", "A4", "--grid", "2x2", "--page-margin", "inf"},
         "plenquor-batch: --page-margin takes a length from 0 to less than half the shorter side of A4 (210 x 297 "
         "mm).\n"},
        {"a margin below 0", {"--sheet", "Letter", "--grid", "2x2", "--page-margin", "-1"},
         "--page-margin takes a length from 0 to less than half the shorter side of Letter (215.9 x 279.4 mm)."},
        {"a margin of nan", {"--sheet", "A4", "--grid", "2x2", "--page-margin", "nan"},
         "--page-margin takes a length from 0 to less than half the shorter side of A4"},
        {"a margin that is no number", {"--sheet", "A4", "--grid", "2x2", "--page-margin", "wide"},
         "--page-margin: expected a length in mm, such as 10"},
        {"labels too small", {"--sheet", "A4", "--grid", "40x40"}, "leave no room for a symbol"},
        {"grid without sheet", {"--grid", "3x8"}, "--grid requires --sheet"},
        {"a picture format", {"--sheet", "L7160", "--format", "png"}, "--format excludes --sheet"},
        {"a dry run", {"--sheet", "L7160", "--dry-run"}, "--dry-run excludes --sheet"},
        {"a resolution", {"--sheet", "L7160", "--dpi", "300"}, "--dpi excludes --sheet"},
        {"a template without names", {"--sheet", "L7160", "--caption", "--template", "<text>"},
         "--template names the captions of --caption name"},
        {"a caption of nothing known", {"--sheet", "L7160", "--caption", "title"}, "--caption: expected text, name, or a template"},
    };
    for (const TUsageCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"-o", "labels.pdf", "items.txt"});
        const ProcessResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(folder.Read("labels.pdf"), "old");
    }
    // -o names the PDF; what is there and is no PDF of the run's stays.
    const TUsageCase targets[] = {
        {"a folder", {"sub"}, "\"sub\": it is not a file"},
        {"an input", {"items.txt"}, "\"items.txt\": it is \"items.txt\", which this run reads"},
        {"the settings", {"empty.ini"}, "which this run reads"},
        {"a folder that is not there", {"missing/labels.pdf"}, "\"missing/labels.pdf\""},
    };
    for (const TUsageCase& c : targets) {
        SCOPED_TRACE(c.what);
        const ProcessResult result = Run({"--sheet", "L7160", "-o", c.arguments[0], "items.txt"});
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_EQ(folder.Read("items.txt"), "Product 1\nProduct 2\n");
    EXPECT_EQ(folder.Read("empty.ini"), "");
    EXPECT_EQ(folder.EntryCount(), 4u);
}


struct TDatabaseSheetCase {
    const char* sheet;
    double pageWidth, pageHeight;  // mm
    TSheetGeometry labels;
};

// Products of the template database, a whole sheet each at 300 dpi: every
// label's symbol is read in its own cell, in list order, and nothing of it
// strays outside.
TEST_F(BatchSheet, FillsTheDatabasesSheetsInOrder) {
    constexpr int dpi = 300;
    constexpr double in = 25.4, pt = in / 72;
    const TDatabaseSheetCase cases[] = {
        {"Avery 5160", 8.5 * in, 11 * in, {3, 10, 0.15625 * in, 0.5 * in, 2.625 * in, 1 * in, 2.78125 * in, 1 * in}},
        {"L7651", 210, 297, {5, 13, 13.32 * pt, 30.90 * pt, 108 * pt, 60.09 * pt, 115.09 * pt, 60.09 * pt}},
        {"herma 4283", 210, 297, {1, 6, 25.5118 * pt, 32.5984 * pt, 544.252 * pt, 110.551 * pt, 544.252 * pt, 133.228 * pt}},
    };
    for (const TDatabaseSheetCase& c : cases) {
        SCOPED_TRACE(c.sheet);
        WriteItems(c.labels.Labels());
        const ProcessResult result = Run({"--sheet", c.sheet, "-o", "labels.pdf", "items.txt"});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const std::vector<GrayImage> pages = Pages("labels.pdf", dpi);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].width, Pixels(c.pageWidth, dpi), 1);
        EXPECT_NEAR(pages[0].height, Pixels(c.pageHeight, dpi), 1);
        GrayImage rest = pages[0];
        for (int label = 0; label < c.labels.Labels(); ++label) {
            SCOPED_TRACE(label + 1);
            const TCell cell = c.labels.Cell(label);
            EXPECT_EQ(DecodeCell(pages[0], cell, dpi), std::vector<std::string>{"Product " + std::to_string(label + 1)});
            for (int y = Pixels(cell.top, dpi); y < std::min(rest.height, Pixels(cell.top + cell.height, dpi)); ++y) {
                for (int x = Pixels(cell.left, dpi); x < std::min(rest.width, Pixels(cell.left + cell.width, dpi)); ++x) {
                    rest.pixels[static_cast<std::size_t>(y) * rest.width + x] = 255;
                }
            }
        }
        EXPECT_TRUE(IsBlank(rest)) << "something printed outside the labels";
    }
}

// On round labels the symbol lies inside the circle, clear of its edge by
// the maker's margin, and reads.
TEST_F(BatchSheet, PutsTheSymbolInsideARoundLabel) {
    constexpr int dpi = 300;
    constexpr double in = 25.4;
    // Avery 5193: circles of 1.625 in, 4 x 6, margin 1/16 in.
    const TSheetGeometry labels = {4, 6, 0.4157 * in, 0.549 * in, 1.625 * in, 1.625 * in, 2.0145 * in, 1.6554 * in};
    WriteItems(5);
    const ProcessResult result = Run({"--sheet", "avery 5193", "-o", "labels.pdf", "items.txt"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<GrayImage> pages = Pages("labels.pdf", dpi);
    ASSERT_EQ(pages.size(), 1u);
    for (int label = 0; label < 5; ++label) {
        SCOPED_TRACE(label + 1);
        const TCell cell = labels.Cell(label);
        EXPECT_EQ(DecodeCell(pages[0], cell, dpi), std::vector<std::string>{"Product " + std::to_string(label + 1)});
        const GrayImage part = Crop(pages[0], cell, dpi);
        const double radius = Pixels(cell.width, dpi) / 2.0, inner = radius - Pixels(0.0625 * in, dpi);
        int dark = 0;
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                if (part.pixels[static_cast<std::size_t>(y) * part.width + x] > 128) continue;
                ++dark;
                EXPECT_LE(std::hypot(x + 0.5 - radius, y + 0.5 - radius), inner) << x << "," << y;
            }
        }
        EXPECT_GT(dark, 0);
    }
}

// Captions of three lines from a table's columns: each line set inside its
// label, under its symbol, in order; a line too long wraps or shrinks, and
// never leaves the label.
TEST_F(BatchSheet, SetsCaptionsOfThreeLinesInsideTheirLabels) {
    folder.Write("table.csv", "code,name,price\nA-1,Apples,1.20\nB-2,Bananas from a farm far away by the sea,0.99\n");
    const ProcessResult result = Run({"--sheet", "L7160", "--column", "code", "--caption",
                                      "<column:name>\\n<column:price> EUR\\nNo. <number>", "-o", "labels.pdf",
                                      "table.csv"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    constexpr double pt = 25.4 / 72;
    const TSheetGeometry labels = {3, 7, 21.2 * pt, 43.9 * pt, 181.4 * pt, 108 * pt, 187.2 * pt, 108 * pt};
    const std::vector<std::vector<TWord>> words = Words("labels.pdf");
    ASSERT_EQ(words.size(), 1u);
    const std::vector<GrayImage> pages = Pages("labels.pdf");
    const char* codes[] = {"A-1", "B-2"};
    const char* firsts[] = {"Apples", "Bananas"};
    const char* prices[] = {"1.20", "0.99"};
    for (int label = 0; label < 2; ++label) {
        SCOPED_TRACE(label + 1);
        const TCell cell = labels.Cell(label);
        std::vector<TWord> caption;
        for (const TWord& word : words[0]) {
            const double x = (word.xMin + word.xMax) / 2 / kPointsPerMm, y = (word.yMin + word.yMax) / 2 / kPointsPerMm;
            if (x > cell.left && x < cell.left + cell.width && y > cell.top && y < cell.top + cell.height) {
                caption.push_back(word);
                EXPECT_TRUE(Inside(word, cell)) << word.text;
            }
        }
        ASSERT_GE(caption.size(), 5u);
        EXPECT_EQ(caption.front().text, firsts[label]);
        std::set<long> lines;
        for (const TWord& word : caption) lines.insert(std::lround(word.yMin));
        EXPECT_GE(lines.size(), 3u);
        const auto price = std::find_if(caption.begin(), caption.end(), [&](const TWord& w) { return w.text == prices[label]; });
        ASSERT_NE(price, caption.end());
        EXPECT_EQ(caption.back().text, std::to_string(label + 1));
        EXPECT_GT(caption.back().yMin, price->yMin);
        const TCell aboveCaption = {cell.left, cell.top, cell.width, caption[0].yMin / kPointsPerMm - cell.top};
        EXPECT_EQ(DecodeCell(pages[0], aboveCaption), std::vector<std::string>{codes[label]});
    }
}

// --list-sheets lists brand, part, page, labels per sheet and label size,
// with a word or without, and makes nothing.
TEST_F(BatchSheet, ListsTheSheetsItKnows) {
    const ProcessResult herma = RunUnsettled({"--list-sheets", "4283"});
    ASSERT_EQ(herma.exitStatus, 0) << herma.err;
    EXPECT_NE(herma.out.find("Brand"), std::string::npos) << herma.out;
    EXPECT_NE(herma.out.find("Herma  4283  A4    6       192 x 39 mm"), std::string::npos) << herma.out;
    const ProcessResult all = RunUnsettled({"--list-sheets"});
    ASSERT_EQ(all.exitStatus, 0) << all.err;
    EXPECT_GT(std::count(all.out.begin(), all.out.end(), '\n'), 1000);
    EXPECT_NE(all.out.find("mm round"), std::string::npos);
    EXPECT_NE(all.out.find(" L7159 "), std::string::npos);
    EXPECT_EQ(folder.EntryCount(), 1u);
}

// A custom geometry: labels where --origin and --pitch put them, each item
// --copies times in a row, and crop marks in the margins in line with the
// labels' edges.
TEST_F(BatchSheet, LaysACustomSheetWithCopiesAndCropMarks) {
    WriteItems(3);
    const ProcessResult result =
        Run({"--sheet", "custom", "--label", "60x40", "--pitch", "65x45", "--origin", "10mm,1cm", "--grid", "3x6",
             "--page", "A4", "--copies", "2", "--crop-marks", "-o", "labels.pdf", "items.txt"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<GrayImage> pages = Pages("labels.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const TSheetGeometry labels = {3, 6, 10, 10, 60, 40, 65, 45};
    for (int label = 0; label < 8; ++label) {
        SCOPED_TRACE(label + 1);
        const TCell cell = labels.Cell(label);
        if (label < 6) {
            EXPECT_EQ(DecodeCell(pages[0], cell), std::vector<std::string>{"Product " + std::to_string(label / 2 + 1)});
        } else {
            EXPECT_TRUE(IsBlank(Crop(pages[0], cell)));
        }
    }
    // Marks above the first row at each label's left and right edge, and
    // left of the first column at each label's top; none between.
    EXPECT_LT(DarkestNear(pages[0], 10, 5), 200);
    EXPECT_LT(DarkestNear(pages[0], 70, 5), 200);
    EXPECT_LT(DarkestNear(pages[0], 75, 5), 200);
    EXPECT_LT(DarkestNear(pages[0], 5, 55), 200);
    EXPECT_GT(DarkestNear(pages[0], 40, 5), 250);
    EXPECT_GT(DarkestNear(pages[0], 5, 30), 250);
}

// A template of the user's own folder is a product like the database's; a
// broken file there is warned of, naming its line.
TEST_F(BatchSheet, TakesTheUsersOwnTemplates) {
    fs::create_directories(folder / "config/libglabels/templates");
    folder.Write("config/libglabels/templates/mine.template", R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Home" part="Jar-40" size="A4" _description="Jam jar lids">
    <Label-round id="0" radius="20mm"><Layout nx="4" ny="6" x0="10mm" y0="10mm" dx="50mm" dy="45mm"/></Label-round>
  </Template>
</Glabels-templates>
)");
    folder.Write("config/libglabels/templates/broken.xml", "<Glabels-templates>\n<Template>\n");
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    WriteItems(2);
    const ProcessResult result = Run({"--sheet", "jar-40", "-o", "labels.pdf", "items.txt"});
    const ProcessResult listed = RunUnsettled({"--list-sheets", "jar-40"});
    ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("warning: Label templates skipped: " + (folder / "config/libglabels/templates/broken.xml").string() + ":3:"),
              std::string::npos)
        << result.err;
    EXPECT_NE(listed.out.find("Home   Jar-40  A4    24      40 mm round"), std::string::npos) << listed.out;
    const std::vector<GrayImage> pages = Pages("labels.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(DecodeCell(pages[0], {60, 10, 40, 40}), std::vector<std::string>{"Product 2"});
}

} // namespace
} // namespace plenquor
