#pragma once
// The names a folder save into an empty folder gives its items, for uses
// that show the names without writing the files (captions on a label sheet).
#include "batch/unique_file_name.h"
#include "input/table_row.h"

#include <cstddef>
#include <string>
#include <unordered_set>

namespace plenquor {

class TItemFileNames {
public:
    // `fileNameTemplate` as SatirDuzenle takes it (see OutputFilenameTemplate).
    explicit TItemFileNames(std::u16string fileNameTemplate);

    // The next item's name without extension: the template expanded for the
    // item's number (counting the calls) and text, with a counter when an
    // item before it has that name.
    std::u16string Next(const std::u16string& text, const TTableRow& row = {});

private:
    std::u16string FTemplate;
    std::size_t FNumber = 0;
    std::unordered_set<std::filesystem::path::string_type> FGiven;
    TRunNameCounters FCounters;
};

} // namespace plenquor
