/*
 * Builds the list of label products from template files and answers look-ups by name. The
 * constructor reads every *.xml or *.template file of each folder, in sorted order within a
 * folder. It gathers their templates and paper sizes, and keys each template by its brand and part
 * with Key, so that a later template replaces an earlier one. Each remaining template is followed
 * through its equiv to the template that gives its geometry, then checked against its page. It
 * becomes either a product or a refused entry with a reason. Built-in products are added last, and
 * only under names no database product already has.
 */
#include "labels/label_catalogue.h"

#include "core/errors.h"
#include "core/file_io.h"
#include "core/text.h"
#include "labels/label_templates.h"

#include <algorithm>
#include <map>
#include <optional>
#include <variant>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// No template file is near this size; a larger one is no template file.
constexpr std::uint64_t kMaxTemplateFileBytes = 16 * 1024 * 1024;
// How many steps of equiv are followed before a loop is assumed.
constexpr int kMaxEquivSteps = 8;
// How many close names a failed look-up offers.
constexpr std::size_t kMaxCloseNames = 8;

// Letter case, blanks, hyphens and underscores aside: "Avery L7160",
// "avery-l7160" and "averyl7160" are one name.
std::string Key(std::string_view name) {
    // Lower case first, then spaces, hyphens, underscores and tabs are dropped: "Avery L-7160"
    // becomes "averyl7160".
    std::string key;
    for (const char c : AsciiLowerCase(name)) {
        if (c != ' ' && c != '-' && c != '_' && c != '\t') key += c;
    }
    return key;
}

// How many letters one name must change to become the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the edit table: before row i is filled, row[j] is the distance from the first i-1
    // letters of `a` to the first j of `b`, and `diagonal` keeps the old row[j-1]. For example,
    // "l7160" and "l7161" are 1 apart.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // Deleting, inserting or changing a letter, whichever is cheapest; the change is free
            // when the two letters are equal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<fs::path> TemplateFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code form does not throw: a missing or unreadable folder, or a failed step, ends
    // the loop with the files found so far.
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::string extension = entry->path().extension().string();
        if (extension == ".xml" || extension == ".template") files.push_back(entry->path());
    }
    // Sorted, so that which of two files in one folder comes later, and so wins, depends only on
    // the file names.
    std::sort(files.begin(), files.end());
    return files;
}

// The templates of every file and the paper sizes they name, gathered.
struct TTemplateSet {
    std::vector<TLabelTemplate> templates;
    std::vector<TPaperSize> papers;
};

// The page of a template, or nothing when its paper is unknown.
std::optional<TPaperSize> PageOf(const TLabelTemplate& entry, const std::vector<TPaperSize>& papers) {
    // "Other" means the template gives its own page size, which is named by that size, e.g. "100 x
    // 150 mm".
    if (entry.paper == "Other") {
        return TPaperSize{"Other", LengthText(entry.paperWidth) + " x " + LengthText(entry.paperHeight) + " mm", "",
                          entry.paperWidth, entry.paperHeight};
    }
    for (const TPaperSize& paper : papers) {
        // A paper is matched by its id or, when it has one, by its PWG name.
        if (paper.id == entry.paper || (!paper.pwgName.empty() && paper.pwgName == entry.paper)) return paper;
    }
    return std::nullopt;
}

// The template an equiv leads to, or null.
const TLabelTemplate* Resolve(const TLabelTemplate& entry, const std::map<std::string, const TLabelTemplate*>& byKey) {
    const TLabelTemplate* at = &entry;
    // Each equiv is looked up under the template's own brand. A missing target gives null, and so
    // does a chain still unresolved after kMaxEquivSteps steps, such as A to B to A.
    for (int step = 0; step < kMaxEquivSteps && !at->equiv.empty(); ++step) {
        const auto found = byKey.find(Key(at->brand + " " + at->equiv));
        if (found == byKey.end()) return nullptr;
        at = found->second;
    }
    return at->equiv.empty() ? at : nullptr;
}

// The product of a template whose geometry `source` gives, or why there is none.
std::variant<TLabelProduct, std::string> ProductOf(const TLabelTemplate& entry, const TLabelTemplate& source,
                                                  const std::vector<TPaperSize>& papers) {
    // Exactly one kind of label is taken; the page too comes from `source`, not from `entry`.
    if (source.labels.size() != 1) return std::string(source.labels.empty() ? "it has no label" : "it has labels of several kinds");
    const TTemplateLabel& label = source.labels[0];
    if (label.shape == TTemplateShape::kCd) return std::string("CD labels are not offered");
    if (label.grids.empty()) return std::string("its labels have no layout");
    const std::optional<TPaperSize> page = PageOf(source, papers);
    if (!page) return "its page size " + Quoted(source.paper) + " is unknown";

    TLabelProduct product;
    // The name comes from `entry` and the geometry from `source`, so a product made through an
    // equiv keeps its own brand and part.
    product.brand = entry.brand;
    product.part = entry.part;
    product.description = source.description;
    product.paper = page->name;
    TLabelLayout& layout = product.layout;
    layout.pageWidth = page->width;
    layout.pageHeight = page->height;
    layout.labelWidth = label.width;
    layout.labelHeight = label.height;
    // Any shape other than round or ellipse is drawn as a rectangle; CD labels were already
    // refused above.
    layout.shape = label.shape == TTemplateShape::kRound     ? TLabelShape::kRound
                   : label.shape == TTemplateShape::kEllipse ? TLabelShape::kEllipse
                                                             : TLabelShape::kRectangle;
    layout.markupMargin = label.markupMargin;
    layout.grids = label.grids;
    // Both checks allow kMakersRoundingMm: a label reaching 0.8 mm past the page edge still
    // passes.
    if (!layout.FitsPage(kMakersRoundingMm)) return std::string("its labels do not lie on its page");
    if (!layout.LabelsApart(kMakersRoundingMm)) return std::string("its labels overlap");
    return product;
}

} // namespace

TLabelCatalogue::TLabelCatalogue() { AddBuiltIns(); }

TLabelCatalogue::TLabelCatalogue(const std::vector<fs::path>& folders) {
    TTemplateSet set;
    for (const fs::path& folder : folders) {
        for (const fs::path& file : TemplateFiles(folder)) {
            try {
                // A file that is gone by the time it is read gives no text and is skipped without
                // a problem being recorded.
                const std::optional<std::string> text = ReadFileIfExists(file, {kMaxTemplateFileBytes, true});
                if (!text) continue;
                TTemplateFile parsed = ParseLabelTemplates(*text, file.string());
                // Set as soon as any parsed file holds at least one template.
                FHasDatabase = FHasDatabase || !parsed.templates.empty();
                std::move(parsed.templates.begin(), parsed.templates.end(), std::back_inserter(set.templates));
                std::move(parsed.papers.begin(), parsed.papers.end(), std::back_inserter(set.papers));
            } catch (const Error& error) {
                FProblems.emplace_back(error.what());
            }
        }
    }
    // Without the database's paper sizes, its two common ones.
    for (const TPaper& paper : Papers()) {
        const std::string id = paper.name == std::string_view("A4") ? "A4" : "US-Letter";
        set.papers.push_back({id, paper.name, "", paper.width, paper.height});
    }

    // A later template of a brand and part replaces an earlier one.
    std::map<std::string, const TLabelTemplate*> byKey;
    std::vector<const TLabelTemplate*> order;
    // The pointers into set.templates stay valid because the set is not changed after this loop.
    // insert_or_assign reports true only for a new key, so `order` keeps each key where it first
    // appeared, while byKey holds its last template.
    for (const TLabelTemplate& entry : set.templates) {
        const std::string key = Key(entry.brand + " " + entry.part);
        if (byKey.insert_or_assign(key, &entry).second) order.push_back(&entry);
    }
    for (const TLabelTemplate* listed : order) {
        // The winning template of this key, offered at the first position its key appeared in.
        const TLabelTemplate& entry = *byKey.at(Key(listed->brand + " " + listed->part));
        if (!entry.fault.empty()) {
            FRefused.push_back({entry.brand + " " + entry.part, entry.part, entry.fault});
            continue;
        }
        const TLabelTemplate* source = Resolve(entry, byKey);
        // The template's own fault is reported first, then its equiv's fault, then an equiv that
        // could not be resolved.
        if (source && !source->fault.empty()) {
            FRefused.push_back({entry.brand + " " + entry.part, entry.part, "its equiv " + source->fault});
            continue;
        }
        if (!source) {
            FRefused.push_back({entry.brand + " " + entry.part, entry.part, "its equiv " + Quoted(entry.equiv) + " is unknown"});
            continue;
        }
        std::variant<TLabelProduct, std::string> product = ProductOf(entry, *source, set.papers);
        if (std::string* why = std::get_if<std::string>(&product)) {
            FRefused.push_back({entry.brand + " " + entry.part, entry.part, std::move(*why)});
        } else {
            FProducts.push_back(std::move(std::get<TLabelProduct>(product)));
        }
    }
    // Added after the database's products, so a database product of the same name keeps its
    // geometry.
    AddBuiltIns();
}

void TLabelCatalogue::AddBuiltIns() {
    for (const TLabelProduct& builtIn : BuiltInLabelProducts()) {
        const std::string key = Key(builtIn.Name());
        // Names are compared through Key, so "Avery L7160" and "avery-l7160" count as one.
        const bool known = std::any_of(FProducts.begin(), FProducts.end(),
                                       [&key](const TLabelProduct& product) { return Key(product.Name()) == key; });
        if (!known) FProducts.push_back(builtIn);
    }
}

TProductSearch TLabelCatalogue::Find(std::string_view name) const {
    const std::string key = Key(name);
    TProductSearch search;
    std::vector<const TLabelProduct*> exact;
    for (const TLabelProduct& product : FProducts) {
        // A full-name match returns at once. Part-only matches are collected: one gives that
        // product, and several give `several` with all of them in `close`.
        if (Key(product.Name()) == key) return {&product, false, {}};
        if (Key(product.part) == key) exact.push_back(&product);
    }
    if (exact.size() == 1) return {exact[0], false, {}};
    if (!exact.empty()) return {nullptr, true, exact};
    // An empty name gets no suggestions; an empty key would otherwise be found inside every name.
    if (key.empty()) return search;
    for (const TLabelProduct& product : FProducts) {
        const std::string part = Key(product.part);
        const std::string whole = Key(product.Name());
        // Close means one of three things: the name lies inside the whole name; a part of at least
        // 3 letters lies inside the name; or a name of at least 3 letters is one edit from the
        // part or the whole name. For example, "l7161" is close to L7160. At most kMaxCloseNames
        // are kept, in catalogue order.
        const bool near = whole.find(key) != std::string::npos ||
                          (part.size() >= 3 && key.find(part) != std::string::npos) ||
                          (key.size() >= 3 && (EditDistance(part, key) <= 1 || EditDistance(whole, key) <= 1));
        if (near && search.close.size() < kMaxCloseNames) search.close.push_back(&product);
    }
    return search;
}

const TRefusedTemplate* TLabelCatalogue::FindRefused(std::string_view name) const {
    const std::string key = Key(name);
    for (const TRefusedTemplate& refused : FRefused) {
        // Matches the full name or the part alone, and returns the first refused entry in the
        // order it was refused.
        if (Key(refused.name) == key || Key(refused.part) == key) return &refused;
    }
    return nullptr;
}

std::vector<const TLabelProduct*> TLabelCatalogue::Matching(std::string_view word) const {
    // Only the letter case is folded, not the blanks or hyphens, so "l-7160" does not match L7160.
    // An empty word is found in every text.
    const std::string wanted = AsciiLowerCase(word);
    std::vector<const TLabelProduct*> matching;
    for (const TLabelProduct& product : FProducts) {
        const std::string said = AsciiLowerCase(product.Name() + " " + product.description + " " + product.paper);
        if (said.find(wanted) != std::string::npos) matching.push_back(&product);
    }
    return matching;
}

std::string LabelSizeText(const TLabelProduct& product) {
    const TLabelLayout& layout = product.layout;
    // A round label is given by its width alone.
    if (layout.shape == TLabelShape::kRound) return LengthText(layout.labelWidth) + " mm round";
    const std::string size = LengthText(layout.labelWidth) + " x " + LengthText(layout.labelHeight) + " mm";
    return layout.shape == TLabelShape::kEllipse ? size + " ellipse" : size;
}

} // namespace plenquor
