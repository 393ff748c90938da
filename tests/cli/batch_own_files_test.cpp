// plenquor-batch never replaces or deletes what is not its own to replace:
// the files a run reads, the desktop program's settings, a folder; and it
// says when its standard output was lost.
#include "tests/cli/batch_command_fixture.h"
#include "tests/support/run_process.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;

// Every entry under the folder with its bytes (a folder's as "(folder)",
// a link's as where it points), to show that a refused run changed nothing.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory()) entries[name] = "(folder)";
        else entries[name] = testing::ReadBytes(entry.path());
    }
    return entries;
}

struct TRefusalCase {
    const char* what;
    std::vector<std::string> arguments;  // after --settings empty.ini
    const char* message;                 // part of what stderr says
};

// The archive or manifest path is checked before the first picture is
// made: one the run reads (by any name), a folder, a manifest that would
// land on a picture or on the picture folder is refused with status 2, and
// nothing at all is written or replaced.
TEST_F(BatchCommand, RefusesOutputPathsThatAreNotTheRunsOwnBeforeAnyPicture) {
    folder.Write("in.zip", "a list\nof items\n");
    folder.Write("items.txt", "a\nb\n");
    folder.Write("conf.zip", "[Settings]\r\nWidth=50\r\nHeight=50\r\n");
    testing::WriteTestPng(folder / "logo.png", 2, 2, 4, std::vector<uint8_t>(16, 255));
    fs::create_symlink("items.txt", folder / "link.zip");
    fs::create_symlink("logo.png", folder / "logo.zip");
    fs::create_directory(folder / "folder.zip");
    folder.Write("folder.zip/kept", "x");
    const TRefusalCase cases[] = {
        {"the archive is the input list", {"-o", "in.zip", "in.zip"},
         "The archive cannot be written to \"in.zip\": it is \"in.zip\", which this run reads."},
        {"the archive is an input through a link", {"-o", "link.zip", "items.txt"}, "which this run reads"},
        {"the archive is the logo through a link", {"-o", "logo.zip", "--logo", "logo.png", "items.txt"},
         "it is \"logo.png\", which this run reads"},
        {"a folder stands at the archive's path", {"-o", "folder.zip", "items.txt"},
         "The archive cannot be written to \"folder.zip\": it is not a regular file"},
        {"the manifest in the archive is named like a picture", {"-o", "out.zip", "--manifest", "dup.png", "items.txt"},
         "The manifest cannot be written to \"dup.png\": it would be a picture of this run, in the archive "
         "\"out.zip\" with the extension \".png\"."},
        {"the same in other letters", {"-o", "out.zip", "--manifest", "list.PNG", "items.txt"}, "would be a picture"},
        {"the manifest is the picture folder, not made yet", {"-o", "out", "--manifest", "out", "items.txt"},
         "The manifest cannot be written to \"out\": it is the folder the pictures go into"},
        {"the manifest is a folder above the picture folder", {"-o", "out/pictures", "--manifest", "out", "items.txt"},
         "it is the folder the pictures go into"},
    };
    for (const TRefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Snapshot(folder.path());
        std::vector<std::string> arguments = {"--size", "100x100"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(Snapshot(folder.path()), before);
    }
    // The settings as the archive: given by --settings, so without the
    // fixture's own.
    const auto before = Snapshot(folder.path());
    const ProcessResult settings = RunUnsettled({"--settings", "conf.zip", "-o", "conf.zip", "items.txt"});
    EXPECT_EQ(settings.exitStatus, 2);
    EXPECT_NE(settings.err.find("it is \"conf.zip\", which this run reads"), std::string::npos) << settings.err;
    EXPECT_EQ(Snapshot(folder.path()), before);
}

// A program of its own in a folder of its own, so that its settings.ini
// (kept beside it) belongs to this test alone.
class OwnProgram : public BatchCommand {
protected:
    OwnProgram() {
        fs::create_directory(folder / "bin");
        fs::copy_file(PLENQUOR_BATCH_PROGRAM, folder / "bin/plenquor-batch");
    }
    ProcessResult RunOwn(const std::vector<std::string>& arguments) {
        return testing::RunProcess(folder / "bin/plenquor-batch", arguments, folder.path());
    }
};

// The desktop program's settings.ini is never a manifest, also before it
// exists, and also when the run reads other settings.
TEST_F(OwnProgram, RefusesAManifestNamingTheDesktopProgramsSettings) {
    folder.Write("items.txt", "a\n");
    const struct {
        const char* what;
        bool otherSettings;
        const char* said;
    } cases[] = {
        {"the run reads it", false, "/bin/settings.ini\", which this run reads."},
        {"the run reads other settings", true, "it is the desktop program's settings file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"-o", "out", "--size", "50x50", "--manifest", "bin/settings.ini", "items.txt"};
        if (c.otherSettings) arguments.insert(arguments.begin(), {"--settings", "empty.ini"});
        const ProcessResult result = RunOwn(arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder / "bin/settings.ini"));
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
}

// A settings file the store does not take (a link, which it never made, or
// one over 1 MiB) is refused naming it: given by --settings, a usage error;
// found beside the program, a warning, and the defaults are used. Neither
// the file nor what a link points to changes.
TEST_F(OwnProgram, RefusesSettingsThatAreALinkOrHuge) {
    folder.Write("items.txt", "a\n");
    folder.Write("real.ini", "[Settings]\r\nWidth=60\r\nHeight=60\r\n");
    const std::string huge = "[Settings]\r\nWidth=60\r\nHeight=60\r\n" + std::string(1024 * 1024, ';');
    folder.Write("huge.ini", huge);
    fs::create_symlink("real.ini", folder / "link.ini");
    const struct {
        const char* what;
        const char* file;
        const char* said;
    } cases[] = {
        {"a link", "link.ini", "is a symbolic link"},
        {"over 1 MiB", "huge.ini", "more than the 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult given = RunOwn({"--settings", c.file, "-o", "given", "items.txt"});
        EXPECT_EQ(given.exitStatus, 2);
        EXPECT_NE(given.err.find(std::string("\"") + c.file + "\": it"), std::string::npos) << given.err;
        EXPECT_NE(given.err.find(c.said), std::string::npos) << given.err;
        EXPECT_FALSE(fs::exists(folder / "given"));

        fs::remove(folder / "bin/settings.ini");
        if (fs::is_symlink(folder / c.file)) fs::create_symlink("../real.ini", folder / "bin/settings.ini");
        else fs::copy_file(folder / c.file, folder / "bin/settings.ini");
        const ProcessResult found = RunOwn({"-o", "found", "-q", "items.txt"});
        EXPECT_EQ(found.exitStatus, 0) << found.err;
        EXPECT_NE(found.err.find("warning: "), std::string::npos) << found.err;
        EXPECT_NE(found.err.find(c.said), std::string::npos) << found.err;
        EXPECT_NE(found.err.find("The default options are used."), std::string::npos) << found.err;
        EXPECT_EQ(testing::ReadPngFile(folder / "found/Output 1.png").width, 1000);
        fs::remove_all(folder / "found");
    }
    EXPECT_EQ(folder.Read("real.ini"), "[Settings]\r\nWidth=60\r\nHeight=60\r\n");
    EXPECT_EQ(folder.Read("huge.ini"), huge);
}

// The merged manifest never replaces one of the manifests it joins.
TEST_F(BatchCommand, MergeRefusesAnOutputThatIsOneOfItsInputs) {
    const std::string s1 = "Number,File,Text\r\n1,Output 1.png,a\r\n";
    const std::string s2 = "Number,File,Text\r\n2,Output 2.png,b\r\n";
    folder.Write("s1.csv", s1);
    folder.Write("s2.csv", s2);
    fs::create_symlink("s2.csv", folder / "link.csv");
    const struct {
        const char* what;
        const char* output;
    } cases[] = {
        {"the first input", "s1.csv"},
        {"the last input through a link", "link.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult result = RunUnsettled({"merge-manifests", "-o", c.output, "s1.csv", "s2.csv"});
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find(std::string("The merged manifest cannot be written to \"") + c.output + "\": it is \""),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find("which this run reads"), std::string::npos) << result.err;
        EXPECT_EQ(folder.Read("s1.csv"), s1);
        EXPECT_EQ(folder.Read("s2.csv"), s2);
    }
    const ProcessResult merged = RunUnsettled({"merge-manifests", "-o", "all.csv", "s2.csv", "s1.csv"});
    EXPECT_EQ(merged.exitStatus, 0) << merged.err;
    EXPECT_EQ(folder.Read("all.csv"), "Number,File,Text\r\n1,Output 1.png,a\r\n2,Output 2.png,b\r\n");
}

// The merged manifest holds items 1 to the last without a gap; otherwise
// the missing ones are named, nothing is written, and the status is 1.
TEST_F(BatchCommand, MergeNamesTheItemsThatAreMissing) {
    const auto manifest = [](std::vector<int> numbers) {
        std::string text = "Number,File,Text\r\n";
        for (const int n : numbers) text += std::to_string(n) + ",Output " + std::to_string(n) + ".png,x\r\n";
        return text;
    };
    folder.Write("odd.csv", manifest({1, 3, 5}));
    folder.Write("even.csv", manifest({2, 4}));
    folder.Write("far.csv", manifest({1, 1000000000}));
    folder.Write("late.csv", manifest({3}));
    folder.Write("twice.csv", manifest({1, 2, 3, 2}));
    std::vector<int> everyThird;
    for (int n = 1; n <= 40; n += 3) everyThird.push_back(n);
    folder.Write("third.csv", manifest(everyThird));
    const struct {
        const char* what;
        std::vector<std::string> inputs;
        const char* said;  // empty: merged
    } cases[] = {
        {"all the shards", {"even.csv", "odd.csv"}, ""},
        {"one shard alone", {"odd.csv"}, "Items 2 and 4 are missing (the last item is 5)"},
        {"a jump to item 1,000,000,000", {"far.csv"}, "Items 2 to 999999999 are missing"},
        {"the first items", {"late.csv"}, "Items 1 to 2 are missing"},
        {"an item in two manifests", {"odd.csv", "even.csv", "late.csv"}, "Item 3 is in both"},
        {"an item twice in one manifest", {"twice.csv"},
         "plenquor-batch merge-manifests: Item 2 is twice in \"twice.csv\", on lines 3 and 5: it is no manifest of "
         "one run.\n"},
        {"many gaps, the first ten named", {"third.csv"},
         "Items 2 to 3, 5 to 6, 8 to 9, 11 to 12, 14 to 15, 17 to 18, 20 to 21, 23 to 24, 26 to 27, 29 to 30 and 3 "
         "more ranges are missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(folder / "all.csv");
        std::vector<std::string> arguments = {"merge-manifests", "-o", "all.csv"};
        arguments.insert(arguments.end(), c.inputs.begin(), c.inputs.end());
        const ProcessResult result = RunUnsettled(arguments);
        if (std::string(c.said).empty()) {
            EXPECT_EQ(result.exitStatus, 0) << result.err;
            EXPECT_EQ(folder.Read("all.csv"), manifest({1, 2, 3, 4, 5}));
            continue;
        }
        EXPECT_NE(result.exitStatus, 0);
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder / "all.csv"));
    }
    const ProcessResult gap = RunUnsettled({"merge-manifests", "odd.csv"});
    EXPECT_EQ(gap.exitStatus, 1);
    EXPECT_EQ(gap.out, "");
    EXPECT_NE(gap.err.find("these are not all the shards of one run. Nothing was written."), std::string::npos)
        << gap.err;
}

// What goes to standard output (names, manifest rows, the help, a merged
// manifest) that cannot be written is a failure said once, as GNU tools
// say it, not a success.
TEST_F(BatchCommand, AWriteErrorOnStandardOutputIsAFailure) {
    folder.Write("items.txt", "a\nb\n");
    folder.Write("m.csv", "Number,File,Text\r\n1,Output 1.png,a\r\n");
    const struct {
        const char* what;
        std::vector<std::string> arguments;
    } cases[] = {
        {"the help", {"--help"}},
        {"a dry run's names", {"--settings", "empty.ini", "-o", "out", "--dry-run", "items.txt"}},
        {"the manifest", {"--settings", "empty.ini", "-o", "out", "--size", "50x50", "-q", "--manifest", "-", "items.txt"}},
        {"a merged manifest", {"merge-manifests", "m.csv"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" > /dev/full", PLENQUOR_BATCH_PROGRAM};
        shell.insert(shell.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult full = testing::RunProcess("/bin/sh", shell, folder.path());
        EXPECT_EQ(full.exitStatus, 1);
        EXPECT_NE(full.err.find("plenquor-batch: cannot write to the standard output: No space left on device."),
                  std::string::npos)
            << full.err;
        const ProcessResult fine = RunUnsettled(c.arguments);
        EXPECT_EQ(fine.exitStatus, 0) << fine.err;
        EXPECT_FALSE(fine.out.empty());
        fs::remove_all(folder / "out");
    }
}

} // namespace
} // namespace plenquor
