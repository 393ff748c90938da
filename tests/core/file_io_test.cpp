#include "core/file_io.h"

#include "core/errors.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(ReadFileIfExists, MissingIsNothingAndUnreadableIsAnErrorNamingTheFile) {
    TempFolder dir;
    testing::WriteBytes(dir / "f", std::string("a\0b", 3));
    EXPECT_EQ(ReadFileIfExists(dir / "f"), std::string("a\0b", 3));
    EXPECT_EQ(ReadFileIfExists(dir / "missing"), std::nullopt);
    EXPECT_EQ(ReadFileIfExists(dir / "f" / "under-a-file"), std::nullopt);
    try {
        ReadFileIfExists(dir.path());
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), dir.path());
        EXPECT_NE(std::string(e.what()).find(dir.path().string()), std::string::npos);
    }
}

TEST(ReadFileIfExists, APipeOrDeviceIsAnErrorNotAHang) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_THROW(ReadFileIfExists(dir / "pipe"), FileError);
    EXPECT_THROW(ReadFileIfExists("/dev/zero"), FileError);
}

TEST(ReadFileBytes, AMissingFileIsAnErrorNamingIt) {
    TempFolder dir;
    try {
        ReadFileBytes(dir / "nope.txt");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), dir / "nope.txt");
        EXPECT_NE(std::string(e.what()).find("nope.txt"), std::string::npos);
    }
}

TEST(WriteFileAtomically, CreatesAndReplacesWholeFiles) {
    TempFolder dir;
    WriteFileAtomically(dir / "f", "first, longer content");
    EXPECT_EQ(testing::ReadBytes(dir / "f"), "first, longer content");
    WriteFileAtomically(dir / "f", "short");
    EXPECT_EQ(testing::ReadBytes(dir / "f"), "short");
    WriteFileAtomically(dir / "f", "");
    EXPECT_EQ(testing::ReadBytes(dir / "f"), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(WriteFileAtomically, AFolderInTheWayIsAnErrorAndIsLeftAlone) {
    TempFolder dir;
    fs::create_directory(dir / "f");
    testing::WriteBytes(dir / "f" / "inner", "x");
    EXPECT_THROW(WriteFileAtomically(dir / "f", "data"), FileError);
    EXPECT_EQ(testing::ReadBytes(dir / "f" / "inner"), "x");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(WriteFileAtomically, NamesUpToTheFileSystemLimitCanBeWritten) {
    TempFolder dir;
    // 255 bytes, the most a name may have; in two-byte characters too.
    const std::string ascii(251, 'a');
    std::string accented;
    for (int i = 0; i < 125; ++i) accented += "\xC3\xA9";
    for (const std::string& name : {ascii + ".png", accented + ".png"}) {
        WriteFileAtomically(dir / name, "picture");
        EXPECT_EQ(testing::ReadBytes(dir / name), "picture");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(TAtomicFileWriter, WithoutReplacingNothingThatStandsIsOverwritten) {
    TempFolder dir;
    testing::WriteBytes(dir / "taken", "theirs");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::create_directory(dir / "folder");
    for (const char* name : {"taken", "dangling", "folder"}) {
        SCOPED_TRACE(name);
        TAtomicFileWriter writer(dir / name);
        writer.Write("ours");
        try {
            writer.Commit(TCommit::kNoReplace);
            ADD_FAILURE() << "committed";
        } catch (const FileExistsError& e) {
            EXPECT_EQ(e.path(), dir / name);
        }
    }
    EXPECT_EQ(testing::ReadBytes(dir / "taken"), "theirs");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);  // no temporary left

    TAtomicFileWriter writer(dir / "free");
    writer.Write("ours");
    writer.Commit(TCommit::kNoReplace);
    EXPECT_EQ(testing::ReadBytes(dir / "free"), "ours");
}

struct TStaleCase {
    const char* what;
    std::string name;
    bool old;
    bool removed;
};

// Only this program's temporary files, of a process that is gone and not
// written to for a while, are removed; anything else in the folder stays.
TEST(RemoveStaleTemporaryFiles, RemovesOnlyWhatAKilledWriterLeft) {
    const std::string gone = std::to_string(std::numeric_limits<pid_t>::max());  // above any pid_max
    const std::string running = std::to_string(::getpid());
    const TStaleCase cases[] = {
        {"left by a writer that is gone", ".Output 1.png." + gone + ".0.tmp", true, true},
        {"a dotted name", ".a.b.png." + gone + ".17.tmp", true, true},
        {"written to lately", ".Output 2.png." + gone + ".1.tmp", false, false},
        {"its writer still runs", ".Output 3.png." + running + ".0.tmp", true, false},
        {"another program's name", ".notes.tmp", true, false},
        {"no process number", ".Output 4.png.x.0.tmp", true, false},
        {"not hidden", "Output 5.png." + gone + ".0.tmp", true, false},
    };
    const TempFolder folder;
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const TStaleCase& c : cases) {
        folder.Write(c.name, "partial");
        if (c.old) fs::last_write_time(folder / c.name, longAgo);
    }
    const std::string folderName = ".sub." + gone + ".0.tmp";
    fs::create_directory(folder / folderName);
    fs::last_write_time(folder / folderName, longAgo);
    const std::string linkName = ".link." + gone + ".0.tmp";
    fs::create_symlink(folder / cases[0].name, folder / linkName);

    EXPECT_EQ(RemoveStaleTemporaryFiles(folder.path()), 2u);
    for (const TStaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed);
    }
    EXPECT_TRUE(fs::is_directory(folder / folderName));
    EXPECT_TRUE(fs::is_symlink(folder / linkName));
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder / "missing"), 0u);
}

} // namespace
} // namespace plenquor
