#pragma once
// Whole-file reading and writing with errors that name the file.
#include "core/byte_sink.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// An open file descriptor, closed when the object goes.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int descriptor) : FDescriptor(descriptor) {}
    ~TFileDescriptor();
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int get() const { return FDescriptor; }

private:
    int FDescriptor;
};

// Throws FileError "Cannot read the file ...", naming the file and the
// system's error number `error`.
[[noreturn]] void ThrowReadError(const std::filesystem::path& file, int error);

// Writes all of the bytes, going on after interrupts and short writes.
// False, with errno set, when a write fails.
bool WriteAll(int descriptor, std::string_view bytes);

// What a read takes beyond a regular file that exists.
struct TReadLimits {
    std::uint64_t maxBytes = UINT64_MAX;  // a larger file is refused unread
    bool followLinks = true;              // false: a symbolic link at the path is refused
};

// The file opened to read, or nothing when it does not exist (its folder
// missing included). Never waits on a pipe or device in its place: throws
// FileError naming the file when it is anything but a regular file or
// cannot be opened.
std::unique_ptr<TFileDescriptor> OpenFileToRead(const std::filesystem::path& file, const TReadLimits& limits = {});

// The bytes of the file, or nothing when it does not exist (its folder
// missing included). Throws FileError naming the file when it exists but
// cannot be read (a folder, a device or pipe, no permission, an I/O error),
// and FileRefusedError naming it when it is beyond `limits`.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& file, const TReadLimits& limits = {});

// The bytes of the file. Throws FileError naming the file when it does not
// exist or cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

// Makes the folder and the folders above it that are missing. Throws
// FileError naming the folder and the real cause (a read-only file system,
// no permission, a file in the way) when it cannot be made.
void MakeFolders(const std::filesystem::path& folder);

// What a write does with a symbolic link at the path.
enum class TLinkAtPath {
    kReplaceTarget,  // the file it points to is replaced; the link stays
    kRefuse,         // FileRefusedError; a link that appears meanwhile is itself replaced, never followed
};

// Replaces the file with the bytes, whole or not at all: the bytes go to a
// new temporary file in the same folder, which is flushed to disk and then
// renamed over the file. On any failure (a full disk, a missing or read-only
// folder) the temporary file is removed, the old file is left as it was, and
// FileError naming the file is thrown. A replaced file keeps its owner,
// group and permission bits (the owner as far as this process may give it).
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         TLinkAtPath links = TLinkAtPath::kReplaceTarget);

// How a finished file takes its place.
enum class TCommit {
    kReplace,    // over any file of that name
    kNoReplace,  // only where no entry of that name stands; else FileExistsError
};

// A file written whole or not at all, for writers that produce their bytes
// piece by piece (picture encoders). The bytes go to a new temporary file
// in the target's folder, one without a name where the system allows it;
// Commit gives it the target's name. When the object is destroyed without a
// successful Commit, the temporary file is removed and the target is left
// as it was. Every failure throws FileError naming the
// target, as WriteFileAtomically does.
class TAtomicFileWriter : public TByteSink {
public:
    enum class Durability {
        kSyncToDisk,  // flushed to the disk before the rename (small, precious files)
        kOnClose,     // errors of close() still count; no flush (bulk output)
    };

    explicit TAtomicFileWriter(const std::filesystem::path& file,
                              Durability durability = Durability::kSyncToDisk,
                              TLinkAtPath links = TLinkAtPath::kReplaceTarget);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    using TByteSink::Write;
    void Write(const void* data, size_t size) override;
    // With kNoReplace nothing is ever overwritten, also not a file that
    // appeared after the name was chosen: FileExistsError (a FileError
    // naming the target) is thrown and the temporary file removed.
    void Commit(TCommit commit = TCommit::kReplace);

    const std::filesystem::path& file() const override { return FFile; }

private:
    static bool CanNameUnnamedFiles();
    // Tries temporary names beside the target until `claim` makes one ours
    // (FTemp, FTempExists) or fails other than for a name already taken.
    bool ClaimTemporaryName(const std::function<bool(const std::filesystem::path&)>& claim);
    bool LinkUnnamed(const std::filesystem::path& name) const;
    void Flush();
    bool RenameWithoutReplacing();
    [[noreturn]] void Fail(int error);

    std::filesystem::path FFile;
    std::filesystem::path FTarget;
    std::filesystem::path FTemp;
    Durability FDurability;
    int FDescriptor = -1;
    // The system error that closed the file early: a later write or commit
    // tells it again (a full disk, not a closed descriptor).
    int FFailure = 0;
    bool FTempExists = false;  // FTemp names our file, to be removed unless committed
    bool FUnnamed = false;     // the file has no name until Commit links it
    std::vector<char> FBuffer;
};

// Removes the temporary files that writers of this program left in
// `folder` when they were killed (where the file system offers no unnamed
// temporary files, a writer's file has a name from the start). Only what is
// surely stale goes: regular files named as TAtomicFileWriter names them
// (".plenquor-tmp.<pid>.<n>.<name>", a prefix no one else uses), owned by
// this user, whose writing process is gone
// and which nobody has written to for `age` (the age guards against a
// writer of the same number on another machine sharing the folder). Returns
// how many were removed; entries that cannot be examined or removed are
// passed over.
std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                                      std::chrono::seconds age = std::chrono::minutes(10));

} // namespace plenquor
