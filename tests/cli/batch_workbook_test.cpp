// plenquor-batch on .xlsx and .ods workbooks, against the same table as CSV.
#include "tests/cli/batch_command_fixture.h"
#include "tests/spreadsheet/workbook_fixtures.h"

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// Its own suite name over BatchCommand.
class BatchWorkbook : public BatchCommand {};

// The same table, saved as CSV, XLSX and ODS, must give four files whose names and bytes match
// those from the CSV.
TEST_F(BatchWorkbook, TheSameTableAsCsvXlsxAndOdsGivesTheSameFolder) {
    std::map<std::string, std::string> first;
    for (const char* table : {"table.csv", "table.xlsx", "table.ods"}) {
        const std::string out = std::string("out-") + table;
        const auto result = Run({"--column", "text", "--template", "<column:sku> <column:price>", "--manifest",
                                 out + "/list.csv", (testing::WorkbookFixtures() / table).string(), "-o", out});
        ASSERT_EQ(result.exitStatus, 0) << table << ": " << result.err;
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder / out)) {
            files[entry.path().filename().string()] = testing::ReadBytes(entry.path());
        }
        EXPECT_EQ(files.size(), 4u) << table;
        // Leading zeros and two decimals survive into names, as the SKU "00123" and the price
        // "4.50".
        EXPECT_TRUE(files.count("00123 4.50.png")) << table;
        // The first pass is the CSV; its files become the reference for the workbooks.
        if (first.empty()) {
            first = files;
        } else {
            EXPECT_TRUE(files == first) << table << " differs from table.csv";
        }
    }
    EXPECT_EQ(Decode("out-table.ods/00125 30.00.png"), "Teapot, large");
}

// Each case is a workbook run that must fail with its message and leave no picture behind.
TEST_F(BatchWorkbook, AWorkbookWithoutAColumnOrWithABadSheetIsRefused) {
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    const std::string workbook = (testing::WorkbookFixtures() / "cells.xlsx").string();
    const Case cases[] = {
        {{workbook}, "is read as a table: say with --column"},
        {{"--column", "code", "--worksheet", "Nope", workbook}, "its sheets are \"Cells\", \"Hidden\" and \"2024\""},
        {{"--worksheet", "1", workbook}, "--worksheet requires --column"},
    };
    for (const Case& test : cases) {
        std::vector<std::string> arguments = test.options;
        arguments.insert(arguments.end(), {"-o", "out"});
        const auto result = Run(arguments);
        EXPECT_NE(result.exitStatus, 0);
        EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
        // Output 1.png must not exist, so the refusal comes before any item is written.
        EXPECT_FALSE(fs::exists(folder / "out" / "Output 1.png"));
    }
}

} // namespace
} // namespace plenquor
