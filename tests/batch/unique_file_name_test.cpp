/*
 * Tests UniqueFileName, which keeps a path nobody takes and otherwise puts " (n)" before the last
 * extension, using the smallest n from 2 that is free. By default a path counts as taken on disk:
 * a folder does not count, but a broken symlink does. A caller may pass its own predicate to add
 * names given earlier in the run. When every counter up to kMaxNameCounter is taken, a FileError
 * naming the path is thrown. TRunNameCounters gives the same names while resuming each name's
 * counter, so repeats stay cheap.
 */
#include "batch/unique_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "core/errors.h"
#include "tests/support/temp_folder.h"

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty temporary folder, and MakeFiles fills it with one-byte files.
class UniqueFileNameTest : public ::testing::Test {
protected:
    void MakeFiles(std::initializer_list<const char*> names) {
        for (const char* name : names) folder_.Write(name, "x");
    }
    const fs::path& folder() const { return folder_.path(); }

    testing::TempFolder folder_;
};

TEST_F(UniqueFileNameTest, FreePathIsKept) {
    EXPECT_EQ(UniqueFileName(folder() / "Output 1.png"), folder() / "Output 1.png");
}

TEST_F(UniqueFileNameTest, FirstFreeCounterIsChosen) {
    MakeFiles({"Output 1.png", "Output 1 (2).png"});
    EXPECT_EQ(UniqueFileName(folder() / "Output 1.png"), folder() / "Output 1 (3).png");
}

TEST_F(UniqueFileNameTest, CounterGoesBeforeTheLastExtensionOnly) {
    MakeFiles({"archive.tar.gz", "plain"});
    EXPECT_EQ(UniqueFileName(folder() / "archive.tar.gz"), folder() / "archive.tar (2).gz");
    EXPECT_EQ(UniqueFileName(folder() / "plain"), folder() / "plain (2)");
}

// A folder with the wanted name is not in the way, whether it is the plain path or a counter
// candidate.
TEST_F(UniqueFileNameTest, FoldersDoNotCount) {
    fs::create_directory(folder() / "Shop.png");
    EXPECT_EQ(UniqueFileName(folder() / "Shop.png"), folder() / "Shop.png");

    MakeFiles({"Output 1.png"});
    fs::create_directory(folder() / "Output 1 (2).png");
    EXPECT_EQ(UniqueFileName(folder() / "Output 1.png"), folder() / "Output 1 (2).png");
}

// A symlink whose target is missing still counts as taken, so the link is kept and the counter
// moves on.
TEST_F(UniqueFileNameTest, BrokenLinkIsNotOverwritten) {
    fs::create_symlink(folder() / "missing-target", folder() / "Shop.png");
    EXPECT_EQ(UniqueFileName(folder() / "Shop.png"), folder() / "Shop (2).png");
}

TEST_F(UniqueFileNameTest, NonAsciiNamesKeepTheirCharacters) {
    const fs::path taken = folder() / fs::path(u"\u00D6zt\u00FCrk.png");
    folder_.Write(taken.filename().string(), "x");
    EXPECT_EQ(UniqueFileName(taken), folder() / fs::path(u"\u00D6zt\u00FCrk (2).png"));
}

TEST_F(UniqueFileNameTest, NamesGivenInTheRunCountAsTaken) {
    MakeFiles({"a.png"});
    const std::set<fs::path> given = {folder() / "a (2).png"};
    // "a.png" is on disk and "a (2).png" was given earlier in the run, so the first free counter
    // is 3.
    const auto taken = [&](const fs::path& path) { return IsTakenOnDisk(path) || given.contains(path); };
    EXPECT_EQ(UniqueFileName(folder() / "a.png", taken), folder() / "a (3).png");
}

TEST_F(UniqueFileNameTest, EveryCounterTakenIsAnErrorNamingThePath) {
    unsigned long long checked = 0;
    // After the increment the value is always above zero, so every candidate is taken and each
    // check is counted.
    const auto everything = [&](const fs::path&) { return ++checked > 0; };
    const fs::path path = folder() / "Output 1.png";
    try {
        UniqueFileName(path, everything);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(checked, kMaxNameCounter);  // the path itself and the counters 2 to 1,000,000
}

// Many equal names in one run: the same names as UniqueFileName gives, with
// a number of checks that grows with the names, not with their square.
TEST(TRunNameCounters, EqualNamesCostLinearChecksAndKeepTheirCounters) {
    const fs::path wanted = "out/a.png";
    const fs::path other = "out/b.png";
    // The set is preloaded with "a (3)", so the counter for a must skip 3. The a-names run a.png,
    // (2), (4) … (1001), which makes 1000 names. The b-names run b.png, (2) … (1000).
    std::set<fs::path> given = {"out/a (3).png"};  // also on disk before the run
    std::size_t checks = 0;
    const auto taken = [&](const fs::path& path) {
        ++checks;
        return given.contains(path);
    };
    TRunNameCounters counters;
    constexpr std::size_t kNames = 2000;
    for (std::size_t i = 0; i < kNames; ++i) {
        // The expected name uses a predicate that is not counted, so it adds nothing to the
        // checks.
        const fs::path expected = UniqueFileName(wanted, [&](const fs::path& path) { return given.contains(path); });
        const std::size_t before = checks;
        const fs::path name = counters.Give(i % 2 == 0 ? wanted : other, taken);
        if (i % 2 == 0) {
            ASSERT_EQ(name, expected) << i;
        }
        given.insert(name);
        // No call needs more than three checks, which shows the counters resume rather than
        // restart at 2.
        ASSERT_LE(checks - before, 3u) << i;
    }
    EXPECT_TRUE(given.contains("out/a (1001).png"));
    EXPECT_TRUE(given.contains("out/b (1000).png"));
}

TEST(UniqueNameCounterSuffix, WritesTheCounterInParentheses) {
    EXPECT_EQ(UniqueNameCounterSuffix(2), " (2)");
    EXPECT_EQ(UniqueNameCounterSuffix(kMaxNameCounter), " (1000000)");
    // The longest suffix is the one for kMaxNameCounter: " (1000000)", which is 10 characters.
    EXPECT_EQ(LongestCounterSuffixLength(), UniqueNameCounterSuffix(kMaxNameCounter).size());
}

} // namespace
} // namespace plenquor
