// plenquor-batch starts without the libraries of its document module and
// loads the module only for a run that needs it.
#include "tests/cli/batch_command_fixture.h"
#include "tests/support/run_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;

TEST_F(BatchCommand, StartsWithoutTheDocumentModulesLibraries) {
    const ProcessResult ldd = testing::RunProcess("/usr/bin/ldd", {PLENQUOR_BATCH_PROGRAM}, folder.path());
    ASSERT_EQ(ldd.exitStatus, 0) << ldd.err;
    for (const char* library : {"libcairo", "libpango", "libpoppler", "librsvg", "libzbar", "libzip.", "libcurl",
                                "libsqlite3"}) {
        EXPECT_EQ(ldd.out.find(library), std::string::npos) << library << " is loaded at start:\n" << ldd.out;
    }
}

struct TModuleCase {
    const char* what;
    std::vector<std::string> arguments;  // after --settings empty.ini
};

// A copy of the program without the module beside it: a run of PNG files
// works, and each run that needs the module is refused before anything is
// written, saying what is missing.
TEST_F(BatchCommand, WithoutItsDocumentModuleRefusesOnlyTheRunsThatNeedIt) {
    const fs::path alone = folder / "alone" / "plenquor-batch";
    fs::create_directory(alone.parent_path());
    fs::copy_file(PLENQUOR_BATCH_PROGRAM, alone);
    fs::permissions(alone, fs::perms::owner_all);
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--settings", "empty.ini"});
        return testing::RunProcess(alone, arguments, folder.path());
    };

    const ProcessResult png = run({"-o", "png", "--text", "Product 1"});
    ASSERT_EQ(png.exitStatus, 0) << png.err;
    ASSERT_EQ(Listing("png").size(), 1u);
    EXPECT_EQ(Decode("png/" + *Listing("png").begin()), "Product 1");

    folder.Write("table.xlsx", "not read");
    const TModuleCase cases[] = {
        {"PDF", {"-o", "out", "--format", "pdf", "--text", "a"}},
        {"EPS", {"-o", "out", "--format", "eps", "--text", "a"}},
        {"PNG read back", {"-o", "out", "--verify", "--text", "a"}},
        {"a label sheet", {"-o", "out/sheet.pdf", "--sheet", "L7160", "--text", "a"}},
        {"a workbook", {"-o", "out", "--column", "1", "table.xlsx"}},
    };
    for (const TModuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find("The program's document module cannot be loaded"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
}

} // namespace
} // namespace plenquor
