/*
 * Holds a fixed table of two paper sizes and five label products, looked up by name in any ASCII
 * letter case. Papers and LabelProducts expose the tables as spans. The Find functions scan them
 * in order and return pointers into the static arrays, which stay valid for the program's life.
 * Product lookup first strips an optional maker prefix.
 */
#include "render/label_products.h"

#include "core/text.h"

#include <array>

namespace plenquor {
namespace {

constexpr double kA4Width = 210.0;
constexpr double kA4Height = 297.0;
constexpr double kLetterWidth = Inches(8.5);
constexpr double kLetterHeight = Inches(11);

constexpr std::array kPapers = {
    TPaper{"A4", kA4Width, kA4Height},
    TPaper{"Letter", kLetterWidth, kLetterHeight},
};

// Page, columns x rows, label size, pitch, and the first label's corner,
// from the makers' templates.
constexpr std::array kProducts = {
    TLabelProduct{"L7159", {kA4Width, kA4Height, 3, 8, 63.5, 33.9, 66.04, 33.9, 7.21, 12.9}},
    TLabelProduct{"L7160", {kA4Width, kA4Height, 3, 7, 63.5, 38.1, 66.04, 38.1, 7.21, 15.15}},
    TLabelProduct{"L7163", {kA4Width, kA4Height, 2, 7, 99.1, 38.1, 101.6, 38.1, 4.65, 15.15}},
    TLabelProduct{"5160", {kLetterWidth, kLetterHeight, 3, 10, Inches(2.625), Inches(1), Inches(2.75), Inches(1),
                           Inches(0.1875), Inches(0.5)}},
    TLabelProduct{"5163", {kLetterWidth, kLetterHeight, 2, 5, Inches(4), Inches(2), Inches(4.1875), Inches(2),
                           Inches(0.15625), Inches(0.5)}},
};

constexpr std::string_view kMakerPrefix = "avery-";

// Both sides are lowered, so neither the table's spelling nor the user's case matters.
bool SameName(std::string_view known, std::string_view name) { return AsciiLowerCase(name) == AsciiLowerCase(known); }

} // namespace

std::span<const TPaper> Papers() { return kPapers; }

std::span<const TLabelProduct> LabelProducts() { return kProducts; }

const TPaper* FindPaper(std::string_view name) {
    for (const TPaper& paper : kPapers) {
        if (SameName(paper.name, name)) return &paper;
    }
    return nullptr;
}

const TLabelProduct* FindLabelProduct(std::string_view name) {
    // The prefix is stripped only when something follows it. "AVERY-L7160" becomes "L7160" and
    // matches, while "avery-" alone is looked up as it stands.
    if (name.size() > kMakerPrefix.size() && SameName(kMakerPrefix, name.substr(0, kMakerPrefix.size()))) {
        name.remove_prefix(kMakerPrefix.size());
    }
    // The first match wins; a name that matches no entry gives null.
    for (const TLabelProduct& product : kProducts) {
        if (SameName(product.name, name)) return &product;
    }
    return nullptr;
}

} // namespace plenquor
