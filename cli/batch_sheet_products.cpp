/*
 * Looks up label products by the --sheet name and lists them as a table. FindSheetProduct returns
 * the product the catalogue's search settles on. Otherwise it throws an Error built from that
 * search: several close matches, a refused template with its reason, or no match with any close
 * ones, plus advice that depends on whether the template database is installed. WriteSheetList
 * gathers the matching products into rows, measures each column in UTF-8 characters, and pads the
 * columns to line up. It then writes a count and every problem the catalogue met while loading
 * templates.
 */
#include "cli/batch_sheet_products.h"

#include "core/errors.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace plenquor {
namespace {

std::string Names(const std::vector<const TLabelProduct*>& products) {
    std::string names;
    // The separator goes before every name but the first.
    for (const TLabelProduct* product : products) names += (names.empty() ? "" : ", ") + product->Name();
    return names;
}

// The characters of UTF-8 text, for columns that line up.
std::size_t Characters(const std::string& text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "Größe", seven bytes,
    // counts as 5 characters.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

const TLabelProduct& FindSheetProduct(const TLabelCatalogue& catalogue, std::string_view name) {
    const TProductSearch search = catalogue.Find(name);
    if (search.product) return *search.product;
    const std::string asked = Quoted(std::string(name));
    // Ambiguity is reported before refused templates are consulted, with the first close product's
    // full name given as an example of naming the brand too.
    if (search.several) {
        throw Error("--sheet " + asked + " names " + std::to_string(search.close.size()) +
                    " label products: " + Names(search.close) + "; give the brand too, such as " +
                    Quoted(search.close[0]->Name()) + ".");
    }
    // Reached only when the search found neither one product nor several.
    if (const TRefusedTemplate* refused = catalogue.FindRefused(name)) {
        throw Error("--sheet " + asked + " names " + refused->name + ", which is not offered: " + refused->why + ".");
    }
    std::string message = "--sheet " + asked + " names no label product, nor A4, Letter or custom";
    message += search.close.empty() ? "." : "; close are " + Names(search.close) + ".";
    // The advice differs: without the database the package is named to install, with it the user
    // is pointed to --list-sheets.
    if (!catalogue.HasDatabase()) {
        message += " Only the built-in products are known: the label template database of the package " +
                   std::string(kLabelTemplatePackage) + " is not installed (apt install " +
                   kLabelTemplatePackage + ").";
    } else {
        message += " plenquor-batch --list-sheets WORD lists the products with a word.";
    }
    throw Error(message);
}

void WriteSheetList(std::ostream& out, std::string_view word, const TLabelCatalogue& catalogue) {
    using TRow = std::array<std::string, 5>;
    // The header is row 0: it sets the minimum column widths, and the product count later is
    // rows.size() - 1.
    std::vector<TRow> rows = {{"Brand", "Part", "Page", "Labels", "Label size"}};
    for (const TLabelProduct* product : catalogue.Matching(word)) {
        rows.push_back({product->brand, product->part, product->paper,
                        std::to_string(product->layout.LabelsPerSheet()), LabelSizeText(*product)});
    }
    std::array<std::size_t, 5> widths{};
    for (const TRow& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], Characters(row[column]));
        }
    }
    for (const TRow& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            line += row[column];
            // Every column but the last is padded to its widest entry plus two spaces. For
            // example, "Avery" under a 5-wide column gets 2 spaces. The last column stays
            // unpadded, so lines carry no trailing blanks.
            if (column + 1 < row.size()) line += std::string(widths[column] - Characters(row[column]) + 2, ' ');
        }
        out << line << "\n";
    }
    // rows.size() == 2 means exactly one product, so the noun is singular; no match prints "0
    // products".
    out << rows.size() - 1 << (rows.size() == 2 ? " product" : " products");
    if (!word.empty()) out << " with " << Quoted(std::string(word));
    out << ".";
    if (!catalogue.HasDatabase()) {
        out << " Only the built-in products are known: the label template database of the package "
            << kLabelTemplatePackage << " is not installed.";
    }
    out << "\n";
    // Catalogue problems follow the count, one line each, whatever the word matched.
    for (const std::string& problem : catalogue.Problems()) out << "Label templates skipped: " << problem << "\n";
}

void WriteSheetList(std::ostream& out, std::string_view word) {
    WriteSheetList(out, word, InstalledLabelCatalogue());
}

} // namespace plenquor
