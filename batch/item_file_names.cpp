#include "batch/item_file_names.h"

#include "batch/file_name_template.h"
#include "core/utf.h"

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// The counter goes before the last extension; without one of its own, a
// name with a dot in it would get the counter before that dot instead.
constexpr const char* kAnyExtension = ".x";

} // namespace

TItemFileNames::TItemFileNames(std::u16string fileNameTemplate) : FTemplate(std::move(fileNameTemplate)) {}

std::u16string TItemFileNames::Next(const std::u16string& text, const TTableRow& row) {
    const fs::path wanted(ToUtf8(SatirDuzenle(FTemplate, text, ++FNumber, row)) + kAnyExtension);
    const fs::path given =
        FCounters.Give(wanted, [this](const fs::path& path) { return FGiven.contains(path.native()); });
    FGiven.insert(given.native());
    return FromUtf8(given.stem().string());
}

} // namespace plenquor
