#pragma once
// Every label product the program knows: the template database's (the
// folders of glabels-data and of the user's own templates), and the built-in
// ones it lacks. Where both have a product, the database's geometry holds.
#include "labels/label_products.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// A template the catalogue does not offer, and why.
struct TRefusedTemplate {
    std::string name;  // "Avery 5824"
    std::string part;
    std::string why;   // "CD labels are not offered"
};

// A name looked up: the one product it names, or, when it names none or
// several, the products that come close.
struct TProductSearch {
    const TLabelProduct* product = nullptr;
    bool several = false;  // `close` are the products the name names alike
    std::vector<const TLabelProduct*> close;
};

class TLabelCatalogue {
public:
    // The built-in products only.
    TLabelCatalogue();

    // Reads every template file of `folders` in order (*.xml, *.template;
    // a later folder's product replaces an earlier one of the same brand and
    // part) and their paper sizes; a missing folder has none. A file that
    // cannot be read or is broken is skipped and said in Problems().
    explicit TLabelCatalogue(const std::vector<std::filesystem::path>& folders);

    const std::vector<TLabelProduct>& Products() const { return FProducts; }
    const std::vector<TRefusedTemplate>& Refused() const { return FRefused; }
    const std::vector<std::string>& Problems() const { return FProblems; }
    // Whether any template file was read.
    bool HasDatabase() const { return FHasDatabase; }

    // The product of a name: its part alone when no other brand has it, or
    // its brand and part ("Avery 5160", "avery-l7160", "herma4283"), in any
    // letter case.
    TProductSearch Find(std::string_view name) const;

    // The template refused of a name given as Find takes it, or null.
    const TRefusedTemplate* FindRefused(std::string_view name) const;

    // The products whose brand, part, description or paper holds `word` in
    // any letter case; all for an empty word.
    std::vector<const TLabelProduct*> Matching(std::string_view word) const;

private:
    void AddBuiltIns();

    std::vector<TLabelProduct> FProducts;
    std::vector<TRefusedTemplate> FRefused;
    std::vector<std::string> FProblems;
    bool FHasDatabase = false;
};

// A product's label size as a list shows it: "63.5 x 38.1 mm", "40 mm round".
std::string LabelSizeText(const TLabelProduct& product);

} // namespace plenquor
