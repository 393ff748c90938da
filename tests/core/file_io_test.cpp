/*
 * Checks the file helpers against real temporary folders. The read tests tell a missing file from
 * one that cannot be read. The atomic-write tests replace whole files through a temporary and
 * refuse anything that is not a regular file. The rest cover folder creation and the sweep that
 * removes temporary files left by a writer that died. Each test builds its own TempFolder, so no
 * state is shared, and many end by counting the folder's entries, which is how they show that no
 * temporary was left behind. Failures are checked by the type thrown from the FileError family,
 * the path it carries and a phrase of its message.
 */
#include "core/file_io.h"

#include "core/errors.h"
#include "tests/support/small_file_system.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A missing path and a path under a regular file both give nullopt, while a folder gives an error.
// The contents hold a zero byte, so the read must keep the full length rather than stop at the
// first zero.
TEST(ReadFileIfExists, MissingIsNothingAndUnreadableIsAnErrorNamingTheFile) {
    TempFolder dir;
    testing::WriteBytes(dir / "f", std::string("a\0b", 3));
    EXPECT_EQ(ReadFileIfExists(dir / "f"), std::string("a\0b", 3));
    EXPECT_EQ(ReadFileIfExists(dir / "missing"), std::nullopt);
    EXPECT_EQ(ReadFileIfExists(dir / "f" / "under-a-file"), std::nullopt);
    // Reading the folder itself must throw. The error carries the exact path it was given, and its
    // message quotes it.
    try {
        ReadFileIfExists(dir.path());
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), dir.path());
        EXPECT_NE(std::string(e.what()).find(dir.path().string()), std::string::npos);
    }
}

// A fifo with no writer would block an open or a read, and /dev/zero never ends. Both must be
// refused with FileError rather than read.
TEST(ReadFileIfExists, APipeOrDeviceIsAnErrorNotAHang) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_THROW(ReadFileIfExists(dir / "pipe"), FileError);
    EXPECT_THROW(ReadFileIfExists("/dev/zero"), FileError);
}

// Unlike ReadFileIfExists, ReadFileBytes treats a missing file as an error, and that error names
// the path it was given.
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

// Writing shorter and then empty content shows the file is replaced whole: no tail of the longer
// content may remain. The final count of one entry shows the temporary did not stay.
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

// The folder and its inner file survive the refused write, and the count of one shows no temporary
// was left beside them.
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
    // The ASCII name is 251 bytes plus ".png", which is 255. The accented one is 125 two-byte
    // characters, 250 bytes, plus ".png", which is 254. Both must be written and read back under
    // their full names.
    std::string accented;
    for (int i = 0; i < 125; ++i) accented += "\xC3\xA9";
    for (const std::string& name : {ascii + ".png", accented + ".png"}) {
        WriteFileAtomically(dir / name, "picture");
        EXPECT_EQ(testing::ReadBytes(dir / name), "picture");
    }
    // Two entries means the two pictures and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// kNoReplace refuses any existing entry with a FileExistsError naming the path: a regular file, a
// link whose target is missing, or a folder. The dangling link matters because a check that
// follows links would find nothing there.
TEST(TAtomicFileWriter, WithoutReplacingNothingThatStandsIsOverwritten) {
    TempFolder dir;
    testing::WriteBytes(dir / "taken", "theirs");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::create_directory(dir / "folder");
    for (const char* name : {"taken", "dangling", "folder"}) {
        SCOPED_TRACE(name);
        // A fresh writer is made for each name and destroyed after its refusal. The count after
        // the loop shows that no temporary outlives it.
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

    // A free name shows that kNoReplace still commits when nothing stands at the path.
    TAtomicFileWriter writer(dir / "free");
    writer.Write("ours");
    writer.Commit(TCommit::kNoReplace);
    EXPECT_EQ(testing::ReadBytes(dir / "free"), "ours");
}

// MakeFolders makes every missing level and accepts a folder that is already there. Each failure
// is checked by its path and by a phrase of the cause; the last two phrases are the system's own
// error texts.
TEST(MakeFolders, MakesEveryLevelOrSaysWhyNot) {
    TempFolder dir;
    MakeFolders(dir / "a" / "b" / "c");
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
    MakeFolders(dir / "a" / "b");  // already there
    testing::WriteBytes(dir / "file", "x");
    const struct {
        fs::path folder;
        const char* why;
    } failures[] = {
        {dir / "file", "a file stands in its place"},
        {dir / "file" / "sub", "Not a directory"},
        {dir / "read-only" / "sub", "Read-only file system"},
    };
    fs::create_directory(dir / "read-only");
    // Kept alive for the whole loop so the mount stays in place while the read-only case runs.
    const testing::SmallFileSystem readOnly(dir / "read-only", true);
    for (const auto& c : failures) {
        SCOPED_TRACE(c.folder);
        if (c.folder.parent_path() == dir / "read-only" && !readOnly.Mounted()) continue;  // needs root
        try {
            MakeFolders(c.folder);
            ADD_FAILURE() << "made";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), c.folder);
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

// Replacing is for regular files: a pipe, a socket or a folder at the path
// (or behind a link) is refused and left as it was; a link to a regular
// file is followed.
TEST(TAtomicFileWriter, ReplacesOnlyRegularFiles) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "pipe", dir / "link to pipe");
    // A socket file only appears once a Unix socket is bound to a path. It is bound here and
    // closed only after the cases have run.
    const int unixSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir / "socket").string();
    // sun_path is a fixed array, so the path must fit with room left for the terminating zero,
    // which the zero-initialised address supplies.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(unixSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct {
        const char* name;
        fs::file_type kept;
        const char* said;
    } cases[] = {
        {"pipe", fs::file_type::fifo, "a pipe"},
        {"link to pipe", fs::file_type::fifo, "a pipe"},
        {"socket", fs::file_type::socket, "a socket"},
        {"folder", fs::file_type::directory, "a folder"},
    };
    // Each refusal must leave the entry as its original type. fs::status follows links, so the
    // link to the pipe is checked as a fifo here, and that it is still a link is checked after the
    // loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            WriteFileAtomically(dir / c.name, "ours");
            ADD_FAILURE() << "written";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), dir / c.name);
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
        EXPECT_EQ(fs::status(dir / c.name).type(), c.kept);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link to pipe"));
    ::close(unixSocket);

    // A link to a regular file is followed: the target gets the new bytes and the link itself
    // stays a link.
    testing::WriteBytes(dir / "file", "theirs");
    fs::create_symlink(dir / "file", dir / "link to file");
    WriteFileAtomically(dir / "link to file", "ours");
    EXPECT_TRUE(fs::is_symlink(dir / "link to file"));
    EXPECT_EQ(testing::ReadBytes(dir / "file"), "ours");
    // The six entries are the pipe, the folder, the two links, the socket and the file; a seventh
    // would be a leftover temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 6);  // no temporary left
}

// A file replaced through a link the user gave, or in place, stays the
// owner's, with its group and mode; the link stays a link. Giving a file
// away needs root.
TEST(WriteFileAtomically, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    TempFolder dir;
    constexpr uid_t kOwner = 54321;
    constexpr gid_t kGroup = 54322;
    // One round writes through the link and one writes at the file itself. Each round resets the
    // content, owner, group and mode, so both rounds start alike.
    for (const char* written : {"link", "theirs"}) {
        SCOPED_TRACE(written);
        testing::WriteBytes(dir / "theirs", "their bytes");
        ASSERT_EQ(::chown((dir / "theirs").c_str(), kOwner, kGroup), 0);
        ASSERT_EQ(::chmod((dir / "theirs").c_str(), 0640), 0);
        // The link is made in the first round and reused in the second.
        if (!fs::is_symlink(dir / "link")) fs::create_symlink("theirs", dir / "link");

        WriteFileAtomically(dir / written, "ours");

        struct stat after {};
        ASSERT_EQ(::stat((dir / "theirs").c_str(), &after), 0);
        EXPECT_EQ(testing::ReadBytes(dir / "theirs"), "ours");
        EXPECT_EQ(after.st_uid, kOwner);
        EXPECT_EQ(after.st_gid, kGroup);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits of st_mode.
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_TRUE(fs::is_symlink(dir / "link"));
    }
}

// Where links are not followed (the settings store), a link is refused and
// neither it nor its target is touched.
TEST(WriteFileAtomically, ALinkIsRefusedWhereLinksAreNotFollowed) {
    TempFolder dir;
    testing::WriteBytes(dir / "target", "theirs");
    fs::create_symlink(dir / "target", dir / "settings.ini");
    try {
        // kRefuse throws FileRefusedError instead of writing through the link, and its message
        // quotes the path and gives the reason.
        WriteFileAtomically(dir / "settings.ini", "ours", TLinkAtPath::kRefuse);
        FAIL() << "written";
    } catch (const FileRefusedError& e) {
        EXPECT_EQ(e.path(), dir / "settings.ini");
        EXPECT_NE(std::string(e.what()).find("\"" + (dir / "settings.ini").string() + "\": it is a symbolic link"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(fs::is_symlink(dir / "settings.ini"));
    EXPECT_EQ(testing::ReadBytes(dir / "target"), "theirs");
    // The same option still writes a plain path as usual.
    WriteFileAtomically(dir / "plain.ini", "ours", TLinkAtPath::kRefuse);
    EXPECT_EQ(testing::ReadBytes(dir / "plain.ini"), "ours");
}

// A read may be bounded in size and kept from following a link; what is
// refused is refused unread, naming the file.
TEST(ReadFileIfExists, LimitsRefuseLargeFilesAndLinks) {
    TempFolder dir;
    testing::WriteBytes(dir / "ten", "0123456789");
    fs::create_symlink(dir / "ten", dir / "link");
    // TReadLimits pairs the most bytes a file may hold, a size it may reach exactly, with whether
    // a link at the path is followed. The file holds 10 bytes, so a bound of 10 passes, while 9 is
    // refused with both numbers in the message.
    const struct {
        const char* what;
        const char* name;
        TReadLimits limits;
        bool refused;
        const char* said;
    } cases[] = {
        {"at the bound", "ten", {10, false}, false, ""},
        {"past the bound", "ten", {9, true}, true, "it holds 10 bytes, more than the 9 bytes"},
        {"a link where links are followed", "link", {10, true}, false, ""},
        {"a link where they are not", "link", {10, false}, true, "it is a symbolic link"},
    };
    // A read that is not refused must return the whole file, and one that is refused must say why.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(ReadFileIfExists(dir / c.name, c.limits), "0123456789");
            EXPECT_FALSE(c.refused);
        } catch (const FileRefusedError& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.path(), dir / c.name);
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
    // Under limits a missing file still gives nullopt, even with a one-byte bound.
    EXPECT_EQ(ReadFileIfExists(dir / "missing", {1, false}), std::nullopt);
}

// One entry for the stale-file sweep: its name, whether its time is set back, and whether the
// sweep must remove it.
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
    // The test's own process number stands for a writer that still runs.
    const std::string running = std::to_string(::getpid());
    // The removed names follow one shape: a leading dot, the prefix, a decimal process number, a
    // counter, then a non-empty rest that may hold dots. Each case that breaks one part of this
    // shape must stay.
    const TStaleCase cases[] = {
        {"left by a writer that is gone", ".plenquor-tmp." + gone + ".0.Output 1.png", true, true},
        {"a dotted name", ".plenquor-tmp." + gone + ".17.a.b.png", true, true},
        {"written to lately", ".plenquor-tmp." + gone + ".1.Output 2.png", false, false},
        {"its writer still runs", ".plenquor-tmp." + running + ".0.Output 3.png", true, false},
        {"a user's file named as temporary files once were", ".db." + gone + ".1.tmp", true, false},
        {"another program's name", ".notes.tmp", true, false},
        {"no process number", ".plenquor-tmp.x.0.Output 4.png", true, false},
        {"no counter", ".plenquor-tmp." + gone + ".Output 5.png", true, false},
        {"no name after the counter", ".plenquor-tmp." + gone + ".0.", true, false},
        {"not hidden", "plenquor-tmp." + gone + ".0.Output 6.png", true, false},
    };
    const TempFolder folder;
    // The time is set an hour back only on the cases marked old. The "written to lately" case
    // keeps the current time, and it must survive even though its writer is gone.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const TStaleCase& c : cases) {
        folder.Write(c.name, "partial");
        if (c.old) fs::last_write_time(folder / c.name, longAgo);
    }
    // A folder and a link with stale-looking names must stay too: only regular files are removed.
    const std::string folderName = ".plenquor-tmp." + gone + ".0.sub";
    fs::create_directory(folder / folderName);
    fs::last_write_time(folder / folderName, longAgo);
    const std::string linkName = ".plenquor-tmp." + gone + ".0.link";
    fs::create_symlink(folder / cases[0].name, folder / linkName);

    // The returned count is the number removed, here the first two cases.
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder.path()), 2u);
    for (const TStaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed);
    }
    EXPECT_TRUE(fs::is_directory(folder / folderName));
    EXPECT_TRUE(fs::is_symlink(folder / linkName));
    // A missing folder sweeps nothing and returns zero rather than throwing.
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder / "missing"), 0u);
}

} // namespace
} // namespace plenquor
