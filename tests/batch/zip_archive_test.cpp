// ZIP archives read back by Info-ZIP's unzip, an independent reader.
#include "batch/zip_archive.h"

#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::RunProcess;
using testing::TempFolder;

// Counts newline characters; unzip ends every listed name with a newline, so for its listing this
// is the number of entries.
int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(ZipArchive, StoresAndDeflatesFilesThatReadBackExactly) {
    TempFolder folder;
    // Five thousand repeated letters shrink to a few bytes when deflated, which the size check at
    // the end relies on.
    const std::string svg = "<svg>" + std::string(5000, 'M') + "</svg>";
    const std::string png = "\x89PNG not really";
    {
        // The block ends the archive's life before unzip reads the file.
        TZipArchive archive(folder / "a.zip", 0);
        archive.Add("Ünïcode näme.svg", svg);
        archive.Add("b.png", png);
        // An entry with no bytes at all is added too, and the -t test covers it.
        archive.Add("empty.csv", "");
        archive.Commit();
    }
    EXPECT_EQ(RunProcess("/usr/bin/unzip", {"-tq", "a.zip"}, folder.path()).exitStatus, 0);
    // unzip -Z1 prints one name per line in the archive's order, so this checks both the order of
    // the Add calls and that the non-ASCII name reads back unchanged.
    EXPECT_EQ(RunProcess("/usr/bin/unzip", {"-Z1", "a.zip"}, folder.path()).out, "Ünïcode näme.svg\nb.png\nempty.csv\n");
    EXPECT_EQ(RunProcess("/usr/bin/unzip", {"-p", "a.zip", "Ünïcode näme.svg"}, folder.path()).out, svg);
    EXPECT_EQ(RunProcess("/usr/bin/unzip", {"-p", "a.zip", "b.png"}, folder.path()).out, png);
    // Stored rather than deflated, the SVG entry alone would take more than 5000 bytes, so an
    // archive under 1000 bytes shows it was compressed.
    EXPECT_LT(fs::file_size(folder / "a.zip"), 1000u) << "the SVG was not deflated";
}

TEST(ZipArchive, TakesMoreFilesThanTheOldFormatCounts) {
    TempFolder folder;
    // This is more than 65535, the largest count the 16-bit fields of the classic
    // end-of-central-directory record can hold, so the whole listing can only be read through
    // ZIP64 records.
    constexpr int kFiles = 70000;
    {
        TZipArchive archive(folder / "many.zip", 0);
        for (int i = 1; i <= kFiles; ++i) archive.Add("f" + std::to_string(i) + ".png", std::to_string(i));
        archive.Commit();
    }
    const auto listing = RunProcess("/usr/bin/unzip", {"-Z1", "many.zip"}, folder.path());
    ASSERT_EQ(listing.exitStatus, 0) << listing.err;
    EXPECT_EQ(LineCount(listing.out), kFiles);
    EXPECT_TRUE(listing.out.starts_with("f1.png\nf2.png\n"));
    EXPECT_TRUE(listing.out.ends_with("f70000.png\n"));
    // Reads the content of an entry past the 65535th, not only its name.
    EXPECT_EQ(RunProcess("/usr/bin/unzip", {"-p", "many.zip", "f69999.png"}, folder.path()).out, "69999");
}

// Without Commit, destroying the archive leaves neither the file nor anything else in the folder.
TEST(ZipArchive, LeavesNothingWithoutCommit) {
    TempFolder folder;
    {
        TZipArchive archive(folder / "a.zip", 0);
        archive.Add("x.png", "x");
    }
    EXPECT_FALSE(fs::exists(folder / "a.zip"));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

} // namespace
} // namespace plenquor
