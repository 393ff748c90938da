#include "batch/item_file_names.h"

#include "batch/folder_save.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plenquor {
namespace {

// The names are those a dry-run folder save into an empty folder gives:
// counters for repeated names, before the extension of the picture only, on
// the cleaned name, with the item's number.
TEST(ItemFileNames, AreTheNamesOfAFolderSaveWithoutExtension) {
    const std::vector<std::u16string> items = {u"Shop", u"Shop", u"v1.2", u"v1.2", u"x?", u"x", u"Shop (2)", u"Shop"};
    for (const std::u16string fileNameTemplate : {u"<text>", u"Label <number>", u"<text> <number>"}) {
        SCOPED_TRACE(std::string(fileNameTemplate.begin(), fileNameTemplate.end()));
        const testing::TempFolder folder;
        TFolderSaveRequest request;
        request.fileNameTemplate = fileNameTemplate;
        request.extension = ".png";
        request.folder = folder.path();
        request.dryRun = true;
        std::vector<std::u16string> saved;
        std::size_t next = 0;
        SaveAllToFolder(
            request,
            [&]() -> std::optional<std::u16string> {
                if (next == items.size()) return std::nullopt;
                return items[next++];
            },
            [&](const TItemOutcome& item) { saved.push_back(item.file.stem().u16string()); });

        TItemFileNames names(fileNameTemplate);
        std::vector<std::u16string> given;
        for (const std::u16string& item : items) given.push_back(names.Next(item));
        EXPECT_EQ(given, saved);
    }
}

} // namespace
} // namespace plenquor
