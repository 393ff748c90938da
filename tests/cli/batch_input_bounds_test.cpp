// plenquor-batch's inputs as a careless or hostile user gives them: pipes,
// devices and folders in an input's place, endless standard input, items
// of megabytes. Run as a separate process.
#include "tests/cli/batch_command_fixture.h"
#include "tests/support/run_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;

// Long enough for a run that blocks to show, short beside the suite's limit.
constexpr int kSecondsToRefuse = 30;

struct TNotAFileCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;  // part of what stderr says
};

// An input that is a pipe no one writes to, a device or a folder is
// refused at once, before anything is made; it is never waited on.
TEST_F(BatchCommand, RefusesAPipeADeviceOrAFolderAsAnInputAtOnce) {
    for (const char* pipe : {"pipe.txt", "pipe.vcf", "pipe.csv"}) {
        ASSERT_EQ(::mkfifo((folder / pipe).c_str(), 0600), 0);
    }
    fs::create_directory(folder / "sub");
    const TNotAFileCase cases[] = {
        {"a text input that is a pipe", {"pipe.txt"}, "\"pipe.txt\": it is not a regular file"},
        {"a vCard input that is a pipe", {"pipe.vcf"}, "\"pipe.vcf\": it is not a regular file"},
        {"a contact table that is a pipe", {"pipe.csv"}, "\"pipe.csv\": it is not a regular file"},
        {"a table that is a pipe", {"--column", "1", "pipe.txt"}, "\"pipe.txt\": it is not a regular file"},
        {"a device without end", {"/dev/zero"}, "\"/dev/zero\": it is not a regular file"},
        {"a folder", {"sub"}, "\"sub\""},
    };
    for (const TNotAFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"--settings", "empty.ini", "-o", "out", "--size", "100x100"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result =
            testing::RunProcess(PLENQUOR_BATCH_PROGRAM, arguments, folder.path(), "", kSecondsToRefuse);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitStatus, 2) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
}

} // namespace
} // namespace plenquor
