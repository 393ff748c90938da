// plenquor-batch where it meets its peers' conventions: texts on the
// command line (-t, as qrencode, zint and segno take them), pictures on
// standard output (-o -, as qrencode -o -), and a --help that fits a
// terminal of 80 columns.
#include "tests/cli/batch_command_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;

class BatchConventions : public BatchCommand {
protected:
    // Every picture of the folder, decoded, in name order.
    std::vector<std::string> DecodedFolder(const std::string& name) const {
        std::vector<std::string> texts;
        for (const std::string& file : Listing(name)) texts.push_back(Decode(name + "/" + file));
        return texts;
    }
};

TEST_F(BatchConventions, TextsAreItemsBeforeTheInputsInTheirOrder) {
    folder.Write("items.txt", "a\nb\n");
    const ProcessResult result =
        Run({"-o", "out", "--size", "200x200", "-t", "Hello World", "items.txt", "--text", "second"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(DecodedFolder("out"),
              (std::vector<std::string>{"Hello World", "second", "a", "b"}));
    // Without any input file, a text alone is a run of one item.
    const ProcessResult alone = Run({"-o", "alone", "--size", "200x200", "-t", "https://example.org/?a=1&b=2"});
    ASSERT_EQ(alone.exitStatus, 0) << alone.err;
    EXPECT_EQ(Decode("alone/Output 1.png"), "https://example.org/?a=1&b=2");
}

TEST_F(BatchConventions, StandardOutputTakesAPictureAZipStreamOrASheet) {
    // One item: its picture as it is.
    const ProcessResult one = Run({"-o", "-", "--size", "200x200", "-t", "Hello World"});
    ASSERT_EQ(one.exitStatus, 0) << one.err;
    folder.Write("one.png", one.out);
    EXPECT_EQ(Decode("one.png"), "Hello World");
    EXPECT_NE(one.err.find("into \"standard output\""), std::string::npos) << one.err;

    // One line on standard input is one item too.
    const ProcessResult piped = Run({"-o", "-", "--size", "200x200", "--format", "bmp", "-"}, "piped\n");
    ASSERT_EQ(piped.exitStatus, 0) << piped.err;
    folder.Write("piped.bmp", piped.out);
    EXPECT_EQ(Decode("piped.bmp"), "piped");

    // Three items: a ZIP stream holding the files a run into an archive holds.
    folder.Write("items.txt", "b\nc\n");
    const ProcessResult three = Run({"-o", "-", "--size", "200x200", "-t", "a", "items.txt"});
    ASSERT_EQ(three.exitStatus, 0) << three.err;
    folder.Write("three.zip", three.out);
    EXPECT_EQ(testing::RunProcess("/usr/bin/unzip", {"-tq", "three.zip"}, folder.path()).exitStatus, 0);
    ASSERT_EQ(Run({"-o", "archive.zip", "--size", "200x200", "-t", "a", "items.txt"}).exitStatus, 0);
    EXPECT_EQ(testing::RunProcess("/usr/bin/unzip", {"-Z1", "three.zip"}, folder.path()).out,
              testing::RunProcess("/usr/bin/unzip", {"-Z1", "archive.zip"}, folder.path()).out);
    ASSERT_EQ(testing::RunProcess("/usr/bin/unzip", {"-q", "three.zip", "-d", "unpacked"}, folder.path()).exitStatus, 0);
    EXPECT_EQ(DecodedFolder("unpacked"), (std::vector<std::string>{"a", "b", "c"}));

    // A label sheet: its PDF.
    const ProcessResult sheet = Run({"-o", "-", "--sheet", "L7160", "-t", "a", "items.txt"});
    ASSERT_EQ(sheet.exitStatus, 0) << sheet.err;
    EXPECT_EQ(sheet.out.rfind("%PDF-", 0), 0u);
    EXPECT_NE(sheet.out.find("%%EOF"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "-"));
}

// A terminal as standard output is not filled with binary.
TEST_F(BatchConventions, StandardOutputRefusesATerminal) {
    if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "script (util-linux) gives the terminal";
    const std::string command = std::string(PLENQUOR_BATCH_PROGRAM) + " --settings empty.ini -o - -t x";
    const ProcessResult result = testing::RunProcess("/usr/bin/script", {"-qec", command, "/dev/null"}, folder.path());
    EXPECT_EQ(result.exitStatus, 2) << result.out;
    EXPECT_NE(result.out.find("which is a terminal here"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("PNG"), std::string::npos);
}

TEST_F(BatchConventions, HelpFitsEightyColumns) {
    const ProcessResult result = Run({"--help"});
    ASSERT_EQ(result.exitStatus, 0);
    std::istringstream lines(result.out);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_LE(line.size(), 80u) << line;
    }
    EXPECT_GT(count, 40);
    for (const char* option : {"--text", "--folder", "--jobs", "--shard", "--sheet", "--column"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace plenquor
