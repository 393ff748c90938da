/*
 * Holds a fixed table of two papers and five Avery products, each with a single grid. The products
 * are built once, on first use, and kept for the life of the program.
 */
#include "labels/label_products.h"

#include "core/text.h"

#include <array>

namespace plenquor {
namespace {

constexpr double kA4Width = 210.0;
constexpr double kA4Height = 297.0;
// 215.9 x 279.4 mm.
constexpr double kLetterWidth = Inches(8.5);
constexpr double kLetterHeight = Inches(11);

constexpr std::array kPapers = {
    TPaper{"A4", kA4Width, kA4Height},
    TPaper{"Letter", kLetterWidth, kLetterHeight},
};

// Page, label size, and columns x rows from the first label's corner at a
// pitch, from the makers' templates.
TLabelProduct Product(const char* part, const char* description, const TPaper& paper, double width, double height,
                      TLabelGridPlacement grid) {
    TLabelLayout layout;
    layout.pageWidth = paper.width;
    layout.pageHeight = paper.height;
    layout.labelWidth = width;
    layout.labelHeight = height;
    layout.grids = {grid};
    // Every built-in product has the brand Avery and is marked as built in.
    return {"Avery", part, description, paper.name, layout, true};
}

} // namespace

std::span<const TPaper> Papers() { return kPapers; }

const std::vector<TLabelProduct>& BuiltInLabelProducts() {
    // A function-local static, built on the first call. For example, L7160's third column ends at
    // 7.21 + 2 x 66.04 + 63.5 = 203.79 mm, which is inside A4's 210 mm width.
    static const std::vector<TLabelProduct> products = {
        Product("L7159", "Address labels", kPapers[0], 63.5, 33.9, {3, 8, 7.21, 12.9, 66.04, 33.9}),
        Product("L7160", "Address labels", kPapers[0], 63.5, 38.1, {3, 7, 7.21, 15.15, 66.04, 38.1}),
        Product("L7163", "Address labels", kPapers[0], 99.1, 38.1, {2, 7, 4.65, 15.15, 101.6, 38.1}),
        Product("5160", "Address labels", kPapers[1], Inches(2.625), Inches(1),
                {3, 10, Inches(0.1875), Inches(0.5), Inches(2.75), Inches(1)}),
        Product("5163", "Shipping labels", kPapers[1], Inches(4), Inches(2),
                {2, 5, Inches(0.15625), Inches(0.5), Inches(4.1875), Inches(2)}),
    };
    return products;
}

const TPaper* FindPaper(std::string_view name) {
    for (const TPaper& paper : kPapers) {
        // For example, "letter" finds Letter.
        if (AsciiLowerCase(name) == AsciiLowerCase(paper.name)) return &paper;
    }
    return nullptr;
}

} // namespace plenquor
