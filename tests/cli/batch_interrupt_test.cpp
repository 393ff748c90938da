// Ctrl+C during a run, in-process: the signal is raised from within the
// run, when item 1 is reported, so what follows does not depend on timing.
#include "cli/batch_command.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// Standard error that raises SIGINT when the line about item 1 arrives, and
// notes the action in place for the next SIGINT.
class TInterruptingStream : public std::stringbuf {
public:
    bool nextInterruptEndsAtOnce = false;

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const std::streamsize written = std::stringbuf::xsputn(text, count);
        if (!FRaised && str().find("item 1 ") != std::string::npos) {
            FRaised = true;
            std::raise(SIGINT);
            struct sigaction next {};
            sigaction(SIGINT, nullptr, &next);
            nextInterruptEndsAtOnce = next.sa_handler == SIG_DFL;
        }
        return written;
    }

private:
    bool FRaised = false;
};

TEST(BatchInterrupt, CtrlCEndsTheRunAfterThePicturesInFlight) {
    const testing::TempFolder folder;
    folder.Write("empty.ini", "");
    // Item 1 draws a warning (numeric leaves the letter out), which is when
    // the signal comes.
    const fs::path items = folder.Write("items.txt", "1a\n2\n3\n");
    const std::string out = (folder / "out").string(), manifest = (folder / "m.csv").string();
    const std::string settings = (folder / "empty.ini").string(), input = items.string();
    const char* const argv[] = {"plenquor-batch", "--settings", settings.c_str(), "-o", out.c_str(), "-j", "1",
                                "--encoding", "numeric", "--size", "50x50", "--manifest", manifest.c_str(),
                                input.c_str()};
    std::istringstream in;
    std::ostringstream standardOutput;
    TInterruptingStream errors;
    std::ostream err(&errors);

    const int status = RunBatchCommand(std::size(argv), argv, in, standardOutput, err, false);

    EXPECT_EQ(status, kExitInterrupted);
    EXPECT_TRUE(errors.nextInterruptEndsAtOnce);
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder / "out")) written.insert(entry.path().filename().string());
    EXPECT_EQ(written, std::set<std::string>{"Output 1.png"});
    EXPECT_EQ(folder.Read("m.csv"), "Number,File,Text\r\n1,Output 1.png,1a\r\n");
    EXPECT_NE(errors.str().find("1 written, 0 failed"), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("interrupted: 2 of 3 items were not taken"), std::string::npos) << errors.str();
    // The run's handlers are gone with it.
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

// A ZIP archive is written whole or not at all: after Ctrl+C the archive
// that stood at the path is left as it was, no temporary file stays, and
// the run says how many pictures it made and dropped.
TEST(BatchInterrupt, CtrlCLeavesTheArchiveThatStoodThere) {
    const testing::TempFolder folder;
    folder.Write("empty.ini", "");
    const fs::path items = folder.Write("items.txt", "1a\n2\n3\n");
    const std::string old = "PK\x05\x06 an older archive";
    const fs::path zip = folder.Write("out.zip", old);
    const std::string archive = zip.string(), settings = (folder / "empty.ini").string(), input = items.string();
    const char* const argv[] = {"plenquor-batch", "--settings", settings.c_str(), "-o", archive.c_str(), "-j", "1",
                                "--encoding", "numeric", "--size", "50x50", "--manifest", "m.csv", input.c_str()};
    std::istringstream in;
    std::ostringstream standardOutput;
    TInterruptingStream errors;
    std::ostream err(&errors);

    EXPECT_EQ(RunBatchCommand(std::size(argv), argv, in, standardOutput, err, false), kExitInterrupted);
    EXPECT_EQ(folder.Read("out.zip"), old);
    EXPECT_EQ(folder.EntryCount(), 3u);  // the settings, the items and the old archive
    EXPECT_NE(errors.str().find("interrupted: the archive \"" + archive +
                                "\" was not written, and what stood at its path is left as it was; 1 picture made "
                                "was dropped; 2 of 3 items were not taken."),
              std::string::npos)
        << errors.str();
    EXPECT_EQ(errors.str().find("1 written, 0 failed"), std::string::npos) << errors.str();
}

// A label sheet is written whole or not at all: after Ctrl+C nothing is.
TEST(BatchInterrupt, CtrlCLeavesNoLabelSheet) {
    const testing::TempFolder folder;
    folder.Write("empty.ini", "");
    const fs::path items = folder.Write("items.txt", "1a\n2\n3\n");
    const std::string pdf = (folder / "labels.pdf").string();
    const std::string settings = (folder / "empty.ini").string(), input = items.string();
    const char* const argv[] = {"plenquor-batch", "--settings", settings.c_str(), "--sheet", "L7160", "-o",
                                pdf.c_str(), "--encoding", "numeric", input.c_str()};
    std::istringstream in;
    std::ostringstream standardOutput;
    TInterruptingStream errors;
    std::ostream err(&errors);

    EXPECT_EQ(RunBatchCommand(std::size(argv), argv, in, standardOutput, err, false), kExitInterrupted);
    EXPECT_NE(errors.str().find("interrupted: nothing was written; 2 of 3 items were not taken"), std::string::npos)
        << errors.str();
    EXPECT_EQ(folder.EntryCount(), 2u);
}

} // namespace
} // namespace plenquor
