// plenquor-batch run as a separate process: its exit status, what it says
// and the files it leaves.
#include "core/text_encoding.h"
#include "core/utf.h"
#include "input/text_file_import.h"
#include "input/vcard_csv_reader.h"
#include "input/vcard_file_import.h"
#include "render/logo.h"
#include "render/symbol_picture.h"
#include "tests/cli/batch_command_fixture.h"
#include "tests/support/picture_readers.h"
#include "tests/support/run_process.h"
#include "tests/support/small_file_system.h"
#include "tests/support/source_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <set>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::TempFolder;

// Resolves an example input under data/examples in the source tree, so the test does not depend on
// the folder it runs in.
fs::path Example(const char* name) { return testing::SourceFolder() / "data" / "examples" / name; }

// One refused command line: a name for the trace, the arguments after --settings, and a fragment
// that stderr must contain.
struct TUsageCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;  // part of what stderr says
};

// Every kind of bad command line stops with status 2, names the problem and
// writes nothing.
TEST_F(BatchCommand, RefusesABadCommandLineWithStatusTwo) {
    // The inputs the cases need: latin1.txt holds a byte that is not valid UTF-8, "a file" is a
    // regular file where a folder is expected, nocard.vcf has a property line without any card
    // around it, and blank.txt has only empty CRLF lines.
    folder.Write("items.txt", "a\nb\n");
    folder.Write("latin1.txt", "caf\xe9\n");
    folder.Write("a file", "x");
    folder.Write("nocard.vcf", "FN:Nobody\r\n");
    folder.Write("blank.txt", "\r\n\r\n");
    // The size cases show the floor moving with the margin: 23 x 23 modules with the default
    // margin and 25 x 25 with the wide one. Given 24 x 100, the 24 falls short of 25 and is
    // refused.
    const TUsageCase cases[] = {
        {"unknown option", {"-o", "out", "--bogus", "items.txt"}, "--bogus"},
        {"no folder", {"items.txt"}, "--folder is required"},
        {"no input", {"-o", "out"}, "input file (or - for standard input) is required"},
        {"bad format", {"-o", "out", "--format", "tiff", "items.txt"}, "--format: tiff not in"},
        {"bad size", {"-o", "out", "--size", "10x", "items.txt"}, "--size: expected WxH"},
        {"zero size", {"-o", "out", "--size", "0x10", "items.txt"}, "--size: expected WxH"},
        {"size and pps", {"-o", "out", "--size", "10x10", "--pps", "3", "items.txt"}, "excludes"},
        {"bad pps", {"-o", "out", "--pps", "0", "items.txt"}, "--pps"},
        {"no jobs", {"-o", "out", "--jobs", "0", "items.txt"}, "--jobs"},
        {"bad colour", {"-o", "out", "--color", "#12345g", "items.txt"}, "--color: expected"},
        {"bad encoding", {"-o", "out", "--encoding", "utf8", "items.txt"}, "--encoding: utf8 not in"},
        {"bad margin", {"-o", "out", "--margin", "huge", "items.txt"}, "--margin"},
        {"bad logo ratio", {"-o", "out", "--logo-ratio", "90", "items.txt"}, "--logo-ratio"},
        {"missing input", {"-o", "out", "items.txt", "missing.txt"}, "\"missing.txt\""},
        {"input is a folder", {"-o", "out", "."}, "\".\""},
        {"undecodable input", {"-o", "out", "--input-encoding", "utf-8", "latin1.txt"}, "latin1.txt"},
        {"logo not a PNG", {"-o", "out", "--logo", "items.txt", "items.txt"}, "cannot be used as a logo"},
        {"missing logo", {"-o", "out", "--logo", "none.png", "items.txt"}, "none.png"},
        {"picture too large", {"-o", "out", "--size", "70000x70000", "items.txt"}, "is too large"},
        {"JPEG too wide", {"-o", "out", "--format", "jpeg", "--size", "66000x30", "items.txt"}, "JPEG picture"},
        {"folder is a file", {"-o", "a file", "items.txt"}, "\"a file\" cannot be made"},
        {"manifest cannot be made", {"-o", "out", "--manifest", "none/m.csv", "items.txt"}, "m.csv"},
        {"white modules", {"-o", "out", "--color", "#FFFFFF", "items.txt"}, "modules (--color) and the colour of the background differ in luminance by 0 %"},
        {"fewer pixels than modules", {"-o", "out", "--size", "1x1", "items.txt"},
         "1 x 1 (--size) is smaller than the smallest symbol with this margin, 23 x 23 modules"},
        {"fewer pixels than modules with a wide margin", {"-o", "out", "--size", "24x100", "--margin", "wide", "items.txt"},
         "24 x 100 (--size) is smaller than the smallest symbol with this margin, 25 x 25 modules"},
        {"vCard file without a card", {"-o", "out", "items.txt", "nocard.vcf"}, "\"nocard.vcf\" holds no item"},
        {"text without a line", {"-o", "out", "blank.txt", "items.txt"}, "\"blank.txt\" holds no item"},
        {"standard input without a line", {"-o", "out", "-"}, "standard input holds no item"},
        {"<number:N> wider than it pads", {"-o", "out", "--template", "a <number:300>", "items.txt"},
         "The keyword \"<number:300>\" of the template (--template) asks for no number of digits from 1 to 20."},
        {"<number:0>", {"-o", "out", "--template", "<NUMBER:0>", "items.txt"}, "\"<NUMBER:0>\" of the template"},
        {"<number:-1>", {"-o", "out", "--template", "<number:-1>", "items.txt"}, "\"<number:-1>\" of the template"},
        {"empty --text", {"-o", "out", "-t", "", "items.txt"}, "--text: an empty text makes no symbol"},
        {"--text not UTF-8", {"-o", "out", "--text", "caf\xe9"}, "--text: expected UTF-8 text"},
        {"--text of a table", {"-o", "out", "-t", "x", "--column", "1", "items.txt"}, "--text excludes --column"},
        {"-o - and --dry-run", {"-o", "-", "--dry-run", "items.txt"}, "--dry-run would write the names there too"},
        {"-o - and --manifest -", {"-o", "-", "--manifest", "-", "items.txt"}, "--manifest - would write there too"},
        {"-o - and --shard", {"-o", "-", "--shard", "1/2", "items.txt"}, "--shard makes a share"},
    };
    // Each case starts a fresh process in the same folder, and SCOPED_TRACE names the case in any
    // failure.
    for (const TUsageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult result = Run(c.arguments);
        EXPECT_EQ(result.exitStatus, 2);
        // Only a fragment is matched, so the rest of the wording may change without breaking the
        // case.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // rfind with position 0 can only match at the start, so this checks that the message
        // begins with the program's name.
        EXPECT_EQ(result.err.rfind("plenquor-batch: ", 0), 0u) << result.err;
        EXPECT_EQ(result.out, "");
        // Either outcome passes: no out folder at all, or one with nothing written into it.
        EXPECT_TRUE(!fs::exists(folder / "out") || fs::is_empty(folder / "out"));
    }
    // Errors in the settings file itself. These need RunUnsettled, because Run would put empty.ini
    // in front as the settings.
    const struct {
        const char* what;
        const char* settings;
        const char* message;
    } settings[] = {
        {"settings that are not there", "missing.ini", "The settings file \"missing.ini\" does not exist.\n"},
        {"settings that are a device", "/dev/zero", "The settings file \"/dev/zero\" is not a regular file.\n"},
        {"settings that are a folder", ".", "The settings file \".\" is not a regular file.\n"},
    };
    for (const auto& c : settings) {
        SCOPED_TRACE(c.what);
        const ProcessResult result = RunUnsettled({"--settings", c.settings, "-o", "out", "items.txt"});
        EXPECT_EQ(result.exitStatus, 2);
        // Compared whole, including the trailing newline, so a refused settings file produces
        // exactly one line.
        EXPECT_EQ(result.err, std::string("plenquor-batch: ") + c.message);
        EXPECT_TRUE(!fs::exists(folder / "out") || fs::is_empty(folder / "out"));
    }
}

// A file system that takes no file fails every item alike: the run says so
// once and stops; a folder that cannot be made says why.
TEST_F(BatchCommand, AFullOrReadOnlyFileSystemIsSaidOnceAndEndsTheRun) {
    // Five hundred items give the run many chances to repeat the same failure; the counts below
    // show it is reported only once.
    std::string items;
    for (int i = 1; i <= 500; ++i) items += "item " + std::to_string(i) + "\n";
    folder.Write("items.txt", items);
    fs::create_directory(folder / "full");
    fs::create_directory(folder / "read-only");
    // Two small file systems are mounted on folders of their own. Where either cannot be mounted
    // the test is skipped, not failed.
    const testing::SmallFileSystem full(folder / "full", false);
    const testing::SmallFileSystem readOnly(folder / "read-only", true);
    if (!full.Mounted() || !readOnly.Mounted()) GTEST_SKIP() << "a file system of its own cannot be mounted here";

    // Exit status 1 marks a run that started and then failed items, unlike the 2 of a refused
    // command line.
    const ProcessResult filled = Run({"-o", "full", "--size", "100x100", "items.txt"});
    EXPECT_EQ(filled.exitStatus, 1);
    // Counts occurrences by searching again from one past each hit. Example: a message that says
    // "skipped" once gives 1.
    const auto count = [&](const std::string& text) {
        std::size_t found = 0;
        for (std::size_t at = filled.err.find(text); at != std::string::npos; at = filled.err.find(text, at + 1)) ++found;
        return found;
    };
    // One "skipped" line and one system message; the items after that are only summed up as not
    // tried.
    EXPECT_EQ(count("skipped"), 1u) << filled.err;
    EXPECT_EQ(count("No space left on device"), 1u) << filled.err;
    EXPECT_EQ(count("the run stops: no file can be written into \"full\""), 1u) << filled.err;
    EXPECT_NE(filled.err.find("items were not tried"), std::string::npos) << filled.err;

    // An archive on the full disk says why, also where it is closed at the end.
    const ProcessResult archive = Run({"-o", "full/items.zip", "--size", "100x100", "items.txt"});
    EXPECT_EQ(archive.exitStatus, 1);
    EXPECT_NE(archive.err.find("No space left on device"), std::string::npos) << archive.err;
    // Only the cause of the failure may be reported, with no follow-on error from closing the
    // archive.
    EXPECT_EQ(archive.err.find("Bad file descriptor"), std::string::npos) << archive.err;
    // A failed archive leaves no partial file on the disk.
    EXPECT_FALSE(fs::exists(folder / "full" / "items.zip"));

    // A folder that cannot be created is refused before any item, with status 2 and the system's
    // own words.
    const ProcessResult made = Run({"-o", "read-only/out", "items.txt"});
    EXPECT_EQ(made.exitStatus, 2);
    EXPECT_NE(made.err.find("\"read-only/out\" cannot be made: Read-only file system."), std::string::npos)
        << made.err;
}

// A folder the user may not write fails every item alike, as a full file
// system does: said once, and the run stops.
TEST_F(BatchCommand, AFolderTheUserMayNotWriteIsSaidOnceAndEndsTheRun) {
    // Two hundred items, written by two jobs below, so more than one worker meets the refusal
    // while it is still reported once.
    std::string items;
    for (int i = 1; i <= 200; ++i) items += "item " + std::to_string(i) + "\n";
    folder.Write("items.txt", items);
    const struct {
        const char* what;
        testing::TUnwritableWay way;
        const char* cause;  // the system's words for it
    } cases[] = {
        {"no write permission (EACCES)", testing::TUnwritableWay::kNoPermission, "Permission denied"},
        {"immutable, as chattr +i makes it (EPERM)", testing::TUnwritableWay::kImmutable, "Operation not permitted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = folder / "out";
        // Each case gets a fresh out folder, which is removed at the end of the iteration so the
        // next case can create it again.
        fs::create_directory(out);
        ProcessResult result;
        {
            // The inner block ends the life of unwritable before the checks run and before out is
            // removed; result is declared outside so it outlives the block.
            const testing::UnwritableFolder unwritable(out, c.way);
            // A case that cannot be set up here is reported in gtest's skip format and passed
            // over. GTEST_SKIP would end the whole test, including the case that can run.
            if (!unwritable.Made()) {
                std::cout << "[ SKIPPED  ] " << c.what << ": cannot be made here\n";
                fs::remove(out);
                continue;
            }
            // AsUser yields the program and arguments to start; empty.ini keeps the machine's
            // settings out, as Run does.
            const auto [program, arguments] = unwritable.AsUser(
                PLENQUOR_BATCH_PROGRAM, {"--settings", "empty.ini", "-o", "out", "--jobs", "2", "items.txt"});
            result = testing::RunProcess(program, arguments, folder.path());
        }
        EXPECT_EQ(result.exitStatus, 1) << result.err;
        const auto count = [&](const std::string& text) {
            std::size_t found = 0;
            for (std::size_t at = result.err.find(text); at != std::string::npos; at = result.err.find(text, at + 1)) {
                ++found;
            }
            return found;
        };
        EXPECT_EQ(count(c.cause), 1u) << result.err;
        EXPECT_EQ(count("the run stops: no file can be written into \"out\""), 1u) << result.err;
        EXPECT_NE(result.err.find("items were not tried"), std::string::npos) << result.err;
        // The refusal wrote nothing, not even a partial file.
        EXPECT_TRUE(fs::is_empty(out));
        fs::remove(out);
    }
}

// A look is refused when its modules and background, laid over white,
// differ in luminance by less than a scanner needs, and warned of a little
// above; transparency counts only where the format keeps it.
TEST_F(BatchCommand, RefusesColoursThatNoScannerTellsApart) {
    // One item is enough; only the colours change from case to case.
    folder.Write("items.txt", "contrast\n");
    const struct {
        const char* what;
        std::vector<std::string> look;
        int exitStatus;
        const char* message;  // part of what stderr says, or "" for nothing
    } cases[] = {
        {"nearly white on white", {"--color", "#FEFEFE"}, 2, "differ in luminance by 0 %"},
        {"gray on a gray one step darker", {"--color", "#808080", "--background", "#7F7F7F"}, 2, "by 0 %"},
        {"fully transparent modules", {"--color", "#00000000"}, 2, "no symbol could be read"},
        {"yellow on white", {"--color", "yellow"}, 2, "by 7 %, laid over white: no symbol could be read; it takes 20 %"},
        {"light gray: read, but warned", {"--color", "#DADADA"}, 0, "warning: The colour of the modules (--color) and"},
        {"black on transparent black", {"--background", "#00000000"}, 0, ""},
        {"black on transparent black in a JPEG, written black on black",
         {"--background", "#00000000", "--format", "jpeg"}, 2, "by 0 %"},
        {"navy on white", {"--color", "navy"}, 0, ""},
    };
    // A counter gives each case its own folder, out1, out2 and so on, so pictures from an earlier
    // case cannot satisfy a later case's checks.
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = "out" + std::to_string(++run);
        // --verify reads each picture back, transparency laid over white.
        std::vector<std::string> arguments{"-o", out, "--pps", "4", "--verify"};
        // The case's colour options follow the common ones, and the input file comes last.
        arguments.insert(arguments.end(), c.look.begin(), c.look.end());
        arguments.push_back("items.txt");
        const ProcessResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.err;
        // An empty message means the run must not mention luminance at all: the transparent black
        // background counts as white in a PNG and stays black in a JPEG.
        if (*c.message != '\0') {
            EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        } else {
            EXPECT_EQ(result.err.find("luminance"), std::string::npos) << result.err;
        }
        // A refused look leaves no picture for its item.
        if (c.exitStatus != 0) {
            EXPECT_FALSE(fs::exists(folder / out / "Output 1.png"));
        }
    }
}

// A fixed size smaller than an item's symbol fails that item, not the run:
// the others are written.
TEST_F(BatchCommand, AFixedSizeTooSmallForASymbolFailsThatItem) {
    // Only item 2, a line of 400 letters, needs a symbol larger than 42 x 42 pixels with no
    // margin.
    folder.Write("items.txt", "short\n" + std::string(400, 'x') + "\nshort too\n");
    const ProcessResult result = Run({"-o", "out", "--size", "42x42", "--margin", "no", "items.txt"});
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    EXPECT_NE(result.err.find("item 2"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("The picture size 42 x 42 is too small for its symbol of"), std::string::npos)
        << result.err;
    // Files keep their item's number, so the gap at 2 stays and item 3 is not renumbered.
    EXPECT_EQ(Listing("out"), (std::set<std::string>{"Output 1.png", "Output 3.png"}));
    EXPECT_EQ(Decode("out/Output 1.png"), "short");

    // A vector picture draws modules of any size.
    const ProcessResult svg = Run({"-o", "svg", "--format", "svg", "--size", "25x25", "items.txt"});
    EXPECT_EQ(svg.exitStatus, 0) << svg.err;
}

// One refused manifest path: the options that name it and a fragment of the expected message.
struct TManifestCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;  // part of what stderr says
};

// The manifest replaces only a regular file that is not the run's own
// input or picture; anything else is refused before anything is written
// and left as it was.
TEST_F(BatchCommand, RefusesAManifestPathThatIsNotTheManifests) {
    folder.Write("items.txt", "a\nb\n");
    // A picture from before the run, which each case must leave alone.
    fs::create_directory(folder / "out");
    folder.Write("out/old.png", "a picture");
    fs::create_directory(folder / "sub");
    // Link targets are relative to the link's folder: link.txt reaches the input, picture.csv
    // reaches a picture, and nowhere.csv points into a folder that does not exist.
    fs::create_symlink("items.txt", folder / "link.txt");
    fs::create_symlink("out/old.png", folder / "picture.csv");
    fs::create_symlink("missing/m.csv", folder / "nowhere.csv");
    // A named pipe, which could not be replaced like a file and would block a writer that opened
    // it.
    ASSERT_EQ(::mkfifo((folder / "pipe.csv").c_str(), 0600), 0);
    const TManifestCase cases[] = {
        {"an input", {"--manifest", "items.txt", "items.txt"}, "\"items.txt\": it is \"items.txt\", which this run reads"},
        {"an input through a link", {"--manifest", "link.txt", "items.txt"}, "which this run reads"},
        {"the settings", {"--manifest", "empty.ini", "items.txt"}, "which this run reads"},
        {"a picture name", {"--manifest", "out/Output 1.png", "items.txt"}, "would be a picture of this run"},
        {"a picture name in other letters", {"--manifest", "sub/../out/list.PNG", "items.txt"}, "would be a picture"},
        {"a link to a picture", {"--manifest", "picture.csv", "items.txt"}, "would be a picture"},
        {"a device", {"--manifest", "/dev/null", "items.txt"}, "it is not a regular file"},
        {"the standard output's link", {"--manifest", "/dev/stdout", "items.txt"}, "it is not a regular file"},
        {"a pipe", {"--manifest", "pipe.csv", "items.txt"}, "it is not a regular file"},
        {"a folder", {"--manifest", "sub", "items.txt"}, "it is not a regular file"},
        {"a link to nothing", {"--manifest", "nowhere.csv", "items.txt"}, "it is not a regular file"},
        {"standard output in a dry run", {"--manifest", "-", "--dry-run", "items.txt"}, "both write to the standard output"},
    };
    // Every case is refused the same way: status 2, and afterwards the out folder, the input, the
    // pipe and the dangling link are all as they were.
    for (const TManifestCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"-o", "out", "--size", "100x100"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(Listing("out"), std::set<std::string>{"old.png"});
        EXPECT_EQ(folder.Read("items.txt"), "a\nb\n");
        EXPECT_EQ(folder.Read("out/old.png"), "a picture");
        EXPECT_TRUE(fs::is_fifo(folder / "pipe.csv"));
        EXPECT_TRUE(fs::is_symlink(folder / "nowhere.csv"));
    }
}

TEST_F(BatchCommand, WritesTheManifestToStandardOutputOrOverAnOldOne) {
    folder.Write("items.txt", "a\nb\n");
    // -q leaves standard output to the manifest alone: a header, then one CRLF-ended row per item.
    ProcessResult result = Run({"-o", "out", "--size", "100x100", "-q", "--manifest", "-", "items.txt"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "Number,File,Text\r\n1,Output 1.png,a\r\n2,Output 2.png,b\r\n");
    // An old file longer than the new manifest; the exact comparison shows it is cut to the new
    // content, not written over in place.
    folder.Write("old.csv", std::string(1000, 'x'));
    result = Run({"-o", "out", "--size", "100x100", "-q", "--manifest", "old.csv", "items.txt"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The second run names its files "Output 1 (2).png" and so on, because the first run's
    // pictures are still in out and are not overwritten.
    EXPECT_EQ(folder.Read("old.csv"), "Number,File,Text\r\n1,Output 1 (2).png,a\r\n2,Output 2 (2).png,b\r\n");
}

// One stored look refused: lines for the Settings section, any extra options, and a fragment
// naming the key.
struct TStoredLookCase {
    const char* what;
    const char* settings;  // lines of section Settings
    std::vector<std::string> options;
    const char* message;   // part of what stderr says
};

// Values stored by the desktop program that would give pictures nobody can
// read are refused with the file and key they came from.
TEST_F(BatchCommand, RefusesStoredLooksThatCannotBeReadNamingTheKey) {
    folder.Write("items.txt", "a\n");
    // A 2 x 2 picture of four channels, 2 * 2 * 4 = 16 bytes, every byte 255.
    testing::WriteTestPng(folder / "logo.png", 2, 2, 4, std::vector<uint8_t>(16, 255));
    const std::vector<std::string> withLogo = {"--logo", "logo.png"};
    const TStoredLookCase cases[] = {
        {"white modules", "Color=16777215", {}, "modules (the key Color of \"looks.ini\") and the colour of the background differ"},
        {"a logo over the whole picture", "LogoRatio=99", withLogo,
         "logo ratio 99 (the key LogoRatio of \"looks.ini\") is outside 1 to 50 percent"},
        {"a logo of no size", "LogoRatio=0", withLogo, "logo ratio 0 (the key LogoRatio of \"looks.ini\")"},
        {"one pixel", "Width=1\nHeight=1", {}, "1 x 1 (the keys Width and Height of \"looks.ini\") is smaller"},
        {"a negative size", "Width=-5\nHeight=400", {}, "-5 x 400 (the keys Width and Height of \"looks.ini\")"},
    };
    for (const TStoredLookCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites the file, so no key carries over from the case before.
        folder.Write("looks.ini", std::string("[Settings]\n") + c.settings + "\n");
        std::vector<std::string> arguments = {"--settings", "looks.ini", "-o", "out", "items.txt"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // RunUnsettled, because the settings file under test must be the only one given.
        const ProcessResult result = RunUnsettled(arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Stricter than a check for an empty folder: a refused stored look does not even create
        // out.
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
    // A stored ratio that no logo uses is no reason to refuse.
    folder.Write("looks.ini", "[Settings]\nLogoRatio=99\n");
    // Exit 0 with the stored ratio 99, because no --logo is given.
    EXPECT_EQ(RunUnsettled({"--settings", "looks.ini", "-o", "out", "-q", "items.txt"}).exitStatus, 0);
}

// The smallest readable size is taken; a large logo is taken with a warning.
TEST_F(BatchCommand, TakesTheSmallestSizeAndWarnsOfALargeLogo) {
    folder.Write("items.txt", "a\n");
    testing::WriteTestPng(folder / "logo.png", 2, 2, 4, std::vector<uint8_t>(16, 255));
    // 23 x 23 is exactly the floor in the refusal for 1 x 1, so at one pixel per module it is
    // accepted.
    ProcessResult result = Run({"-o", "out", "--size", "23x23", "-q", "items.txt"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_TRUE(fs::exists(folder / "out/Output 1.png"));
    result = Run({"-o", "logo", "--logo", "logo.png", "--logo-ratio", "40", "-q", "items.txt"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("plenquor-batch: warning: A logo of 40 % of the picture's sides"), std::string::npos)
        << result.err;
    // At 20 % nothing at all is said, while 40 % draws the general warning above.
    EXPECT_EQ(Run({"-o", "logo", "--logo", "logo.png", "--logo-ratio", "20", "-q", "items.txt"}).err, "");
    // No symbol keeps a logo of 30 % within what level H restores: the item
    // is written with a warning naming it, or fails under --strict.
    result = Run({"-o", "logo", "--logo", "logo.png", "--logo-ratio", "30", "-q", "items.txt"});
    // The warning at 30 % names the item and still exits 0.
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("plenquor-batch: warning: item 1 (\"a\"): the logo hides more of its symbol"),
              std::string::npos)
        << result.err;
    result = Run({"-o", "strict", "--logo", "logo.png", "--logo-ratio", "30", "--strict", "-q", "items.txt"});
    // Only a nonzero status is required here; the check is that --strict turns the warning into a
    // failure.
    EXPECT_NE(result.exitStatus, 0);
    EXPECT_NE(result.err.find("item 1 (\"a\") skipped: The logo hides more"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(folder / "strict/Output 1.png"));
}

// The three example inputs at once: every item written under its number,
// every symbol read back as its item's text, and a manifest that joins them.
TEST_F(BatchCommand, WritesTheExamplesAndTheirManifest) {
    // The expected items come from the library's own readers, DosyaEkle for the text file and
    // VcardVcfEkle and VcardCsvEkle for the contacts, taken in the order the inputs are given on
    // the command line.
    std::vector<std::u16string> items = DosyaEkle(Example("products.txt"), TTextEncoding::kAutomatic);
    for (const auto& more : {VcardVcfEkle(Example("contacts.vcf")), VcardCsvEkle(Example("contacts.csv"))}) {
        items.insert(items.end(), more.begin(), more.end());
    }
    const ProcessResult result =
        Run({"-o", "codes", "--encoding", "utf-8", "--size", "330x330", "--template", "Code <number>", "--manifest",
             "codes.csv", Example("products.txt"), Example("contacts.vcf"), Example("contacts.csv")});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // The summary on stderr gives the number written and the number failed.
    EXPECT_NE(result.err.find(std::to_string(items.size()) + " written, 0 failed, into \"codes\""),
              std::string::npos)
        << result.err;
    // One file per item and nothing else in the folder.
    ASSERT_EQ(Listing("codes").size(), items.size());

    std::string manifest = "Number,File,Text\r\n";
    // Rebuilds the manifest from the template "Code <number>": item 1 "a" would give the row
    // "1,Code 1.png,a" with CRLF. A text holding a comma, a quote, CR or LF is put in quotes.
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string file = "Code " + std::to_string(i + 1) + ".png";
        // Every symbol decodes back to its item's UTF-8 text.
        EXPECT_EQ(Decode("codes/" + file), ToUtf8(items[i])) << file;
        std::string text = ToUtf8(items[i]);
        const bool quoted = text.find_first_of(",\"\r\n") != std::string::npos;
        manifest += std::to_string(i + 1) + "," + file + "," + (quoted ? "\"" + text + "\"" : text) + "\r\n";
    }
    EXPECT_EQ(folder.Read("codes.csv"), manifest);
}

TEST_F(BatchCommand, ReportsAnItemTooLongAndExitsWithOne) {
    // The middle item has 8000 digits, too many for any symbol; the items around it still fit.
    folder.Write("items.txt", "first\n" + std::string(8000, '9') + "\nthird\n");
    const ProcessResult result = Run({"-o", "out", "--size", "200x200", "items.txt"});
    EXPECT_EQ(result.exitStatus, 1);
    // The failed item is quoted by its first 40 characters and an ellipsis, not in full.
    EXPECT_NE(result.err.find("item 2 (\"" + std::string(40, '9') + "…\") skipped: The text is too long"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("2 written, 1 failed"), std::string::npos) << result.err;
    EXPECT_EQ(Listing("out"), (std::set<std::string>{"Output 1.png", "Output 3.png"}));
    EXPECT_EQ(Decode("out/Output 3.png"), "third");
}

// Writes each UTF-16 unit as two bytes, low byte first, with no byte order mark; u'Z' becomes 'Z'
// followed by a zero byte.
std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

// One input file written as raw bytes, with the options to read it, the manifest rows it must
// produce, and the warning expected.
struct TCardCase {
    const char* what;
    const char* file;
    std::string bytes;
    std::vector<std::string> options;
    const char* rows;     // part of the manifest: the items' rows
    const char* warning;  // part of stderr, or null for no warning
};

// Every card a vCard file holds becomes an item, whatever the letter case of
// BEGIN and END; a last card without END is taken with a warning; every
// input kind is read in --input-encoding.
TEST_F(BatchCommand, TakesEveryCardOfAnInput) {
    // The rows show vCard lines ending in CRLF inside the item, so the manifest puts the text in
    // quotes. The CSV row "Zoë,Doe" becomes an item holding FN:Zoë Doe.
    const TCardCase cases[] = {
        {"any letter case", "lower.vcf", "begin:vcard\nFN:A\nEnd:VCard\n", {},
         "\r\n1,Output 1.png,\"begin:vcard\r\nFN:A\r\nEnd:VCard\r\n\"\r\n", nullptr},
        {"last card without END", "cut.vcf", "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nFN:B\n", {},
         "\r\n2,Output 2.png,\"BEGIN:VCARD\r\nFN:B\r\n\"\r\n",
         "plenquor-batch: warning: The last vCard of \"cut.vcf\" has no END:VCARD line"},
        {"vCard file in UTF-16", "utf16.vcf", Utf16Le(u"BEGIN:VCARD\nN:Zo\u00EB\nEND:VCARD\n"),
         {"--input-encoding", "unicode"}, "\r\n1,Output 1.png,\"BEGIN:VCARD\r\nN:Zo\u00EB\r\nEND:VCARD\r\n\"\r\n",
         nullptr},
        {"CSV table in UTF-16", "utf16.csv", Utf16Le(u"Zo\u00EB,Doe\n"), {"--input-encoding", "unicode"},
         "FN:Zo\u00EB Doe", nullptr},
    };
    for (const TCardCase& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write(c.file, c.bytes);
        // --dry-run writes no pictures, but the manifest is still written to m.csv and read back
        // below.
        std::vector<std::string> arguments = {"-o", "out", "--dry-run", "--manifest", "m.csv", c.file};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProcessResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_NE(folder.Read("m.csv").find(c.rows), std::string::npos) << folder.Read("m.csv");
        if (c.warning) {
            EXPECT_NE(result.err.find(c.warning), std::string::npos) << result.err;
        } else {
            // Without an expected warning, the word "warning" must not appear anywhere on stderr.
            EXPECT_EQ(result.err.find("warning"), std::string::npos) << result.err;
        }
    }
}

// One encoding case: the options, the exit status, the line expected about item 1, and the files
// left in the folder.
struct TDroppedCase {
    const char* what;
    std::vector<std::string> options;
    int exitStatus;
    const char* line;  // what stderr says of item 1, or null for nothing
    std::set<std::string> files;
};

// Numeric and alphanumeric leave out what they cannot hold, as the window
// does: the item is written with a warning, or fails under --strict.
TEST_F(BatchCommand, WarnsOfCharactersTheEncodingLeavesOut) {
    // "Hello" shows the loss and "2026" does not: numeric keeps none of its 5 letters. The QR
    // alphanumeric set has capitals but no small letters, so H stays and 4 letters are left out.
    folder.Write("items.txt", "Hello\n2026\n");
    const std::set<std::string> both = {"Output 1.png", "Output 2.png"};
    const TDroppedCase cases[] = {
        {"numeric", {"--encoding", "numeric"}, 0,
         "plenquor-batch: warning: item 1 (\"Hello\"): the encoding leaves out 5 characters;", both},
        {"alphanumeric", {"--encoding", "alphanumeric"}, 0, "item 1 (\"Hello\"): the encoding leaves out 4 characters;",
         both},
        {"auto leaves nothing out", {"--encoding", "auto", "--strict"}, 0, nullptr, both},
        {"strict", {"--encoding", "numeric", "--strict"}, 1,
         "plenquor-batch: item 1 (\"Hello\") skipped: The encoding leaves out 5 of its characters.",
         {"Output 2.png"}},
    };
    int run = 0;
    for (const TDroppedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = "out" + std::to_string(++run);
        std::vector<std::string> arguments = {"-o", out, "--size", "100x100", "items.txt"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProcessResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.err;
        if (c.line) {
            EXPECT_NE(result.err.find(c.line), std::string::npos) << result.err;
        } else {
            EXPECT_EQ(result.err.find("item 1"), std::string::npos) << result.err;
        }
        // Item 2 is all digits, so no encoding leaves anything out of it and it is never
        // mentioned.
        EXPECT_EQ(result.err.find("item 2"), std::string::npos) << result.err;
        // Under --strict, item 1 is skipped and only Output 2.png is written.
        EXPECT_EQ(Listing(out), c.files);
    }
}

// One job or four: the same names and counters, items named alike and files
// already in the folder included.
TEST_F(BatchCommand, NamesFilesAlikeWithOneAndFourJobs) {
    std::string items;
    // Cycles through three kinds of text, ten items each: "Shop", "Gate " followed by i % 4 (so
    // Gate 0 to Gate 3 repeat), and "x?" to test a character left out of the file name.
    for (int i = 0; i < 30; ++i) items += (i % 3 == 0 ? "Shop" : i % 3 == 1 ? "Gate " + std::to_string(i % 4) : "x?") + std::string("\n");
    folder.Write("items.txt", items);
    std::vector<std::set<std::string>> listings;
    std::vector<std::string> manifests;
    for (const char* jobs : {"1", "4"}) {
        const std::string out = std::string("out") + jobs;
        fs::create_directory(folder / out);
        // Existing files that the new names must not overwrite: Shop.png, Shop (3).png and x.png.
        folder.Write(out + "/Shop.png", "there before");
        folder.Write(out + "/Shop (3).png", "there before");
        folder.Write(out + "/x.png", "there before");
        const std::string manifest = out + ".csv";
        const ProcessResult result = Run({"-o", out, "-j", jobs, "--template", "<text>", "--size", "100x100",
                                          "--quiet", "--manifest", manifest, "items.txt"});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // The file that was there before is left untouched.
        EXPECT_EQ(folder.Read(out + "/Shop.png"), "there before");
        listings.push_back(Listing(out));
        manifests.push_back(folder.Read(manifest));
    }
    // One job and four give the same names and the same manifest.
    EXPECT_EQ(listings[0], listings[1]);
    EXPECT_EQ(manifests[0], manifests[1]);
    // Thirty new files plus the three that were already there.
    EXPECT_EQ(listings[0].size(), 33u);
    // Item 1 skips Shop.png, which exists, and item 4 skips Shop (3).png, so the two become Shop
    // (2) and Shop (4). Item 3's "x?" loses the ? in its name and, with x.png taken, becomes x
    // (2).png.
    EXPECT_NE(manifests[0].find("\r\n1,Shop (2).png,Shop\r\n"), std::string::npos) << manifests[0];
    EXPECT_NE(manifests[0].find("\r\n4,Shop (4).png,Shop\r\n"), std::string::npos) << manifests[0];
    EXPECT_NE(manifests[0].find("\r\n3,x (2).png,x?\r\n"), std::string::npos) << manifests[0];
}

TEST_F(BatchCommand, ADryRunListsTheNamesAndWritesNothing) {
    folder.Write("items.txt", "a\nb\na\n");
    const ProcessResult result = Run({"-o", "out", "--template", "<text>", "--dry-run", "items.txt"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // Names are given numbers even in a dry run: the second "a" is listed as "a (2)", although
    // nothing is written.
    EXPECT_EQ(result.out, "out/a.png\nout/b.png\nout/a (2).png\n");
    EXPECT_NE(result.err.find("3 named, 0 failed"), std::string::npos) << result.err;
    // A dry run does not create the output folder.
    EXPECT_FALSE(fs::exists(folder / "out"));
}

TEST_F(BatchCommand, ReadsStandardInputInTheEncodingAsked) {
    // The first two bytes are the UTF-16 little-endian byte order mark. Both pieces give their
    // lengths, 2 and 7 units * 2 = 14, because a literal with zero bytes in it would otherwise end
    // at the first one.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("Z\0\xFC\0r\0\n\0i\0c\0h\0", 14);
    const ProcessResult result =
        Run({"-o", "out", "--input-encoding", "unicode", "--encoding", "utf-8", "--size", "200x200", "-"}, utf16);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // The newline splits the input into two items, and the U+00FC unit comes out as the two UTF-8
    // bytes C3 BC.
    EXPECT_EQ(Decode("out/Output 1.png"), "Z\xC3\xBCr");
    EXPECT_EQ(Decode("out/Output 2.png"), "ich");
}

// Options not given come from the settings file, which stays as it was;
// options given win over it.
TEST_F(BatchCommand, TakesWhatIsNotGivenFromTheSettings) {
    // The settings file starts with a UTF-8 byte order mark and uses CRLF line ends, and every
    // value in it is one the command line does not give.
    const std::string settings =
        "\xEF\xBB\xBF[Settings]\r\nOutputFormat=BMP\r\nOutputFilename=Card <number>\r\nWidth=120\r\nHeight=90\r\n"
        "Encoding=UTF-8-BOM\r\nMargin=Wide\r\nColor=255\r\n\r\n";
    folder.Write("mine.ini", settings);
    folder.Write("items.txt", "Ünï\n");
    ProcessResult result = RunUnsettled({"--settings", "mine.ini", "-o", "out", "items.txt"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const testing::DecodedPicture picture = testing::ReadBmpFile(folder / "out/Card 1.bmp");
    EXPECT_EQ(picture.width, 120);
    EXPECT_EQ(picture.height, 90);
    // Exactly two colours: the modules and the background, with no blending between them.
    EXPECT_EQ(picture.DistinctColors(), 2u);
    EXPECT_EQ(picture.PixelAt(0, 0), 0xFFFFFFu);  // the wide margin
    EXPECT_EQ(picture.PixelAt(12, 12), 0x0000FFu);  // red, inside the finder pattern
    EXPECT_EQ(Decode("out/Card 1.bmp"), "\xC3\x9C\x6E\xC3\xAF");  // "UTF-8-BOM": UTF-8 alone

    // Every option given here overrides the stored value, while the margin and colour still come
    // from the file.
    result = RunUnsettled({"--settings", "mine.ini", "-o", "out", "--format", "gif", "--template", "<text>",
                           "--size", "150x150", "--encoding", "utf-8-bom", "items.txt"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // With the template <text>, the file is named after the item's text.
    EXPECT_EQ(testing::ReadGifFile(folder / "out/Ünï.gif").width, 150);
    EXPECT_EQ(Decode("out/Ünï.gif"), "\xEF\xBB\xBF\xC3\x9C\x6E\xC3\xAF");
    // Neither run changes the settings file, byte for byte.
    EXPECT_EQ(folder.Read("mine.ini"), settings);
}

// Without --settings the program's own settings.ini is read where the
// desktop program keeps it: beside the program when that folder is
// writable. It is never written.
TEST_F(BatchCommand, FindsTheSettingsBesideTheProgram) {
    fs::create_directory(folder / "bin");
    // A copy of the program with a settings.ini beside it, started without --settings; the bin
    // folder is writable.
    fs::copy_file(PLENQUOR_BATCH_PROGRAM, folder / "bin/plenquor-batch");
    const std::string settings = "[Settings]\nOutputFilename=Found <number>\nWidth=80\nHeight=80\n";
    folder.Write("bin/settings.ini", settings);
    folder.Write("items.txt", "a\n");
    const ProcessResult result =
        testing::RunProcess(folder / "bin/plenquor-batch", {"-o", "out", "items.txt"}, folder.path());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(testing::ReadPngFile(folder / "out/Found 1.png").width, 80);
    EXPECT_EQ(folder.Read("bin/settings.ini"), settings);
    // The run writes nothing into the program's folder.
    EXPECT_EQ(Listing("bin"), (std::set<std::string>{"plenquor-batch", "settings.ini"}));
}

TEST_F(BatchCommand, WritesSymbolsAtLevelHUnderALogo) {
    std::vector<uint8_t> pixels(20 * 20 * 4, 0);
    // Every pixel gets 200 in its second byte and 255 in its fourth, so the logo is opaque green,
    // 0x00C800 (200 is 0xC8).
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i + 1] = 200, pixels[i + 3] = 255;
    testing::WriteTestPng(folder / "logo.png", 20, 20, 4, pixels);
    folder.Write("items.txt", "https://example.com/tickets/2026/0001\n");
    const ProcessResult result =
        Run({"-o", "out", "--logo", "logo.png", "--logo-ratio", "25", "--size", "400x400", "items.txt"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const testing::DecodedPicture picture = testing::ReadPngFile(folder / "out/Output 1.png");
    EXPECT_EQ(picture.PixelAt(200, 200), 0x00C800u);  // the logo, opaque green, in the centre
    // The symbol still decodes with the logo over its centre.
    EXPECT_EQ(Decode("out/Output 1.png"), "https://example.com/tickets/2026/0001");
}

// With pixels per module a logo is resampled once, for the first item whose
// symbol can be made, at level L (the desktop program sizes a logo for the
// symbol on show, made before the logo raised the level), and every picture
// places that resample. Item 1 is too long; item 2's 11 bytes make a
// version 1 symbol at L (version 2 at H), 23 modules with the margin: the
// box is 30 % of 230 pixels, 69, for item 3's larger symbol too.
TEST_F(BatchCommand, ResamplesALogoOnceForTheFirstSymbolWithPixelsPerModule) {
    // A 7 x 5 logo with a different colour in each pixel and alpha 90 wherever (x + y) % 3 is 0,
    // so a different resample would change pixels.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                                         static_cast<uint8_t>((x + y) * 25), static_cast<uint8_t>((x + y) % 3 ? 255 : 90)});
    testing::WriteTestPng(folder / "logo.png", 7, 5, 4, pixels);
    // Item 1, 8000 digits, fails, and that failure is why the exit status is 1. Item 2, "first
    // item!", is 11 bytes.
    const std::vector<std::u16string> items = {std::u16string(8000, u'9'), u"first item!",
                                               u"https://example.com/a/much/longer/text/for/a/larger/symbol"};
    std::string lines;
    for (const std::u16string& item : items) lines += ToUtf8(item) + "\n";
    folder.Write("items.txt", lines);
    const ProcessResult result = Run({"-o", "out", "--pps", "10", "--logo", "logo.png", "items.txt"});
    EXPECT_EQ(result.exitStatus, 1) << result.err;

    // Renders the expected pictures in this process: level H, 10 pixels per module, and the logo
    // resampled once to 69 x 69.
    TSymbolLook look;
    look.level = TQRECLevel::H;
    look.size = {TSizeMode::kPixelsPerModule, 1000, 1000, 10};
    look.scaledLogo = std::make_shared<const TScaledLogo>(ResizePngImage(LoadPngLogo(folder / "logo.png"), 69, 69));
    for (const size_t item : {2u, 3u}) {
        SCOPED_TRACE(item);
        const testing::DecodedPicture picture =
            testing::ReadPngFile(folder / "out" / ("Output " + std::to_string(item) + ".png"));
        // Both written pictures match, pixel for pixel, a render that uses that single 69 x 69
        // resample, item 3 included.
        EXPECT_EQ(picture.rgb, RenderPicture(look, items[item - 1]).pixels);
    }
}

// A temporary file that a killed run left (where the file system has no
// unnamed files) goes with the next run into the folder; a file of the
// user's that only looks like one stays.
TEST_F(BatchCommand, RemovesWhatAKilledRunLeftInTheFolder) {
    folder.Write("items.txt", "a\n");
    fs::create_directory(folder / "out");
    // The largest value pid_t can hold, far above the process ids the system hands out.
    const std::string gone = std::to_string(std::numeric_limits<pid_t>::max());
    // Both names have the same shape, a dot-prefix, the process id, a counter and a name, and
    // differ only in the prefix.
    const std::string left = ".plenquor-tmp." + gone + ".0.Output 1.png";
    const std::string users = ".db." + gone + ".1.tmp";
    for (const std::string& name : {left, users}) {
        folder.Write("out/" + name, "partial");
        // Both files are backdated alike, so only their names tell them apart.
        fs::last_write_time(folder / "out" / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    EXPECT_EQ(Run({"-o", "out", "--size", "50x50", "-q", "items.txt"}).exitStatus, 0);
    // The leftover of the program's temporary name is gone, while the user's file of the same
    // shape stays.
    EXPECT_EQ(Listing("out"), (std::set<std::string>{"Output 1.png", users}));
}

TEST_F(BatchCommand, QuietSaysNothingOnSuccess) {
    folder.Write("items.txt", "a\n");
    const ProcessResult result = Run({"-o", "out", "--size", "50x50", "-q", "items.txt"});
    EXPECT_EQ(result.exitStatus, 0);
    // Nothing on either stream, including the summary.
    EXPECT_EQ(result.out + result.err, "");
}

TEST_F(BatchCommand, HelpAndVersion) {
    ProcessResult result = Run({"--help"});
    EXPECT_EQ(result.exitStatus, 0);
    // The help text shows the two UTF-8 names swapped between the command line and the stored
    // settings, as the settings test above also shows.
    EXPECT_NE(result.out.find("utf-8 = \"UTF-8-BOM\""), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("utf-8-bom = \"UTF-8\""), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("--manifest"), std::string::npos);
    result = Run({"--version"});
    EXPECT_EQ(result.exitStatus, 0);
    // The version the package carries, as the desktop program says it.
    EXPECT_EQ(result.out, "plenquor-batch 1.0.0.0\n");
}

} // namespace
} // namespace plenquor
