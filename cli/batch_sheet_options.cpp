#include "cli/batch_sheet_options.h"

#include "cli/size_text.h"
#include "core/text.h"
#include "render/label_products.h"

namespace plenquor {

std::optional<TLabelGrid> ParseGridText(const std::string& text) {
    const std::optional<TPictureSize> size = ParseSizeText(text);
    if (!size || size->width > kMaxGridSide || size->height > kMaxGridSide) return std::nullopt;
    return TLabelGrid{static_cast<int>(size->width), static_cast<int>(size->height)};
}

std::optional<std::string> ParseSheetName(const std::string& text) {
    if (const TPaper* paper = FindPaper(text)) return paper->name;
    if (const TLabelProduct* product = FindLabelProduct(text)) return product->name;
    return std::nullopt;
}

std::optional<TCaptionSource> ParseCaptionSource(const std::string& text) {
    const std::string name = AsciiLowerCase(text);
    if (name.empty() || name == "text") return TCaptionSource::kText;
    if (name == "name") return TCaptionSource::kName;
    return std::nullopt;
}

std::string SheetNames() {
    std::string names;
    for (const TPaper& paper : Papers()) names += std::string(names.empty() ? "" : ", ") + paper.name;
    for (const TLabelProduct& product : LabelProducts()) names += std::string(", ") + product.name;
    return names;
}

} // namespace plenquor
