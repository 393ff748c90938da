#include "batch/unique_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include <stdlib.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

class UniqueFileNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plenquor-unique-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    void MakeFiles(std::initializer_list<const char*> names) {
        for (const char* name : names) std::ofstream(folder_ / name) << "x";
    }

    fs::path folder_;
};

TEST_F(UniqueFileNameTest, FreePathIsKept) {
    EXPECT_EQ(UniqueFileName(folder_ / "Output 1.png"), folder_ / "Output 1.png");
}

TEST_F(UniqueFileNameTest, FirstFreeCounterIsChosen) {
    MakeFiles({"Output 1.png", "Output 1 (2).png"});
    EXPECT_EQ(UniqueFileName(folder_ / "Output 1.png"), folder_ / "Output 1 (3).png");
}

TEST_F(UniqueFileNameTest, CounterGoesBeforeTheLastExtensionOnly) {
    MakeFiles({"archive.tar.gz", "plain"});
    EXPECT_EQ(UniqueFileName(folder_ / "archive.tar.gz"), folder_ / "archive.tar (2).gz");
    EXPECT_EQ(UniqueFileName(folder_ / "plain"), folder_ / "plain (2)");
}

TEST_F(UniqueFileNameTest, FoldersDoNotCount) {
    fs::create_directory(folder_ / "Shop.png");
    EXPECT_EQ(UniqueFileName(folder_ / "Shop.png"), folder_ / "Shop.png");

    MakeFiles({"Output 1.png"});
    fs::create_directory(folder_ / "Output 1 (2).png");
    EXPECT_EQ(UniqueFileName(folder_ / "Output 1.png"), folder_ / "Output 1 (2).png");
}

TEST_F(UniqueFileNameTest, BrokenLinkIsNotOverwritten) {
    fs::create_symlink(folder_ / "missing-target", folder_ / "Shop.png");
    EXPECT_EQ(UniqueFileName(folder_ / "Shop.png"), folder_ / "Shop (2).png");
}

TEST_F(UniqueFileNameTest, NonAsciiNamesKeepTheirCharacters) {
    const fs::path taken = folder_ / fs::path(u"\u00D6zt\u00FCrk.png");
    std::ofstream(taken) << "x";
    EXPECT_EQ(UniqueFileName(taken), folder_ / fs::path(u"\u00D6zt\u00FCrk (2).png"));
}

} // namespace
} // namespace plenquor
