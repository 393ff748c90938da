#include "core/file_io.h"

#include "core/errors.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

std::string Describe(const char* what, const fs::path& file, int error) {
    return std::string(what) + " \"" + file.string() + "\": " + std::strerror(error) + ".";
}

[[noreturn]] void ThrowWriteError(const fs::path& file, int error) {
    throw FileError(Describe("Cannot write the file", file, error), file, error);
}


// The file that a write must replace: the target of a symbolic link the
// user gave (such as an output picture), so that the link stays a link;
// or, where links are not followed, a refusal.
fs::path ResolveTarget(const fs::path& file, TLinkAtPath links) {
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return file;
    if (links == TLinkAtPath::kRefuse) {
        throw FileRefusedError("Cannot write the file \"" + file.string() +
                                   "\": it is a symbolic link, which is not followed here. It was left as it is.",
                               file, ELOOP);
    }
    fs::path target = fs::canonical(file, ec);
    return ec ? file : target;
}

// A replacing file takes over the owner, group and permission bits of the
// file it replaces: a file of another user stays theirs, with its mode.
// Only root may give a file away; anyone else keeps at least the group
// where they belong to it.
void TakeOverOwnership(int descriptor, const struct stat& old) {
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0 &&
        ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither could be kept: the file stays its writer's, as a new file would.
    }
    // After the owner: a change of owner clears the set-user-ID bits.
    ::fchmod(descriptor, old.st_mode & 07777);
}

// What stands at a path, for a message, when it is not a regular file.
const char* KindOfEntry(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// Only a regular file, or a new name, is ever replaced: a device, a pipe, a
// socket or a folder at the path belongs to someone else. A folder may be
// let pass where the commit cannot replace it anyway.
void RequireReplaceable(const fs::path& file, const fs::path& target, bool folderAllowed = false) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
    if (folderAllowed && S_ISDIR(status.st_mode)) return;
    throw FileExistsError("Cannot write the file \"" + file.string() + "\": " + KindOfEntry(status.st_mode) +
                        " stands there, not a file. It was left as it is.",
                    file);
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Every temporary name starts so: hidden, and unmistakably this program's,
// so that the cleanup never takes a file of the user's for one of ours.
constexpr std::string_view kTemporaryPrefix = ".plenquor-tmp.";

// ".plenquor-tmp.<pid>.<n>.<name>": never another process's file. A long
// name is shortened (at a character boundary) so that the temporary name
// stays within the 255 bytes a file name may have wherever the target's does.
std::string TemporaryName(const fs::path& target, unsigned number) {
    constexpr size_t kMaxKeptBytes = 200;
    std::string kept = target.filename().string();
    if (kept.size() > kMaxKeptBytes) {
        size_t cut = kMaxKeptBytes;
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
        kept.resize(cut);
    }
    std::string name(kTemporaryPrefix);
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(number);
    name += '.';
    name += kept;
    return name;
}

// The writer's process id in a name TemporaryName made, or 0 for any other
// name.
pid_t TemporaryNameOwner(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix)) return 0;
    name.remove_prefix(kTemporaryPrefix.size());
    auto takeNumber = [&name]() -> std::optional<long long> {
        const size_t dot = name.find('.');
        if (dot == 0 || dot == std::string_view::npos || dot > 10) return std::nullopt;
        long long value = 0;
        for (const char c : name.substr(0, dot)) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        name.remove_prefix(dot + 1);
        return value;
    };
    const std::optional<long long> pid = takeNumber();
    // What remains after the counter is the target's name.
    if (!pid || !takeNumber() || *pid <= 0 || *pid > std::numeric_limits<pid_t>::max() || name.empty()) return 0;
    return static_cast<pid_t>(*pid);
}

bool IsProcessRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

} // namespace

std::size_t RemoveStaleTemporaryFiles(const fs::path& folder, std::chrono::seconds age) {
    std::size_t removed = 0;
    std::error_code ec;
    const auto now = std::chrono::system_clock::now();
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        const pid_t owner = TemporaryNameOwner(entry->path().filename().string());
        struct stat status {};
        if (owner == 0 || ::lstat(entry->path().c_str(), &status) != 0) continue;
        const auto written = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
        if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || now - written < age) continue;
        if (IsProcessRunning(owner)) continue;
        if (::unlink(entry->path().c_str()) == 0) ++removed;
    }
    return removed;
}

void ThrowReadError(const fs::path& file, int error) {
    throw FileError(Describe("Cannot read the file", file, error), file, error);
}

TFileDescriptor::~TFileDescriptor() {
    if (FDescriptor >= 0) ::close(FDescriptor);
}

[[noreturn]] static void RefuseSize(const fs::path& file, std::uint64_t size, const TReadLimits& limits) {
    throw FileRefusedError("Cannot read the file \"" + file.string() + "\": it holds " + std::to_string(size) +
                               " bytes, more than the " + std::to_string(limits.maxBytes) +
                               " bytes a file of its kind may hold. It was left as it is.",
                           file, EFBIG);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::unique_ptr<TFileDescriptor> OpenFileToRead(const fs::path& file, const TReadLimits& limits) {
    // O_NONBLOCK: a pipe in the file's place must not hang the program.
    const int noFollow = limits.followLinks ? 0 : O_NOFOLLOW;
    auto fd = std::make_unique<TFileDescriptor>(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow));
    if (fd->get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return nullptr;
        if (errno == ELOOP && !limits.followLinks) {
            throw FileRefusedError("Cannot read the file \"" + file.string() +
                                       "\": it is a symbolic link, which is not followed here. It was left as it is.",
                                   file, ELOOP);
        }
        ThrowReadError(file, errno);
    }
    struct stat status {};
    if (::fstat(fd->get(), &status) != 0) ThrowReadError(file, errno);
    if (S_ISDIR(status.st_mode)) ThrowReadError(file, EISDIR);
    if (!S_ISREG(status.st_mode)) {
        throw FileError("Cannot read the file \"" + file.string() + "\": it is not a regular file.", file);
    }
    if (static_cast<std::uint64_t>(status.st_size) > limits.maxBytes) RefuseSize(file, status.st_size, limits);
    return fd;
}

std::optional<std::string> ReadFileIfExists(const fs::path& file, const TReadLimits& limits) {
    const std::unique_ptr<TFileDescriptor> fd = OpenFileToRead(file, limits);
    if (!fd) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd->get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowReadError(file, errno);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() > limits.maxBytes) RefuseSize(file, bytes.size(), limits);
    }
    return bytes;
}

std::string ReadFileBytes(const fs::path& file) {
    auto bytes = ReadFileIfExists(file);
    if (!bytes) throw FileError("The file \"" + file.string() + "\" does not exist.", file);
    return std::move(*bytes);
}

void MakeFolders(const fs::path& folder) {
    const auto fail = [&](const std::string& why) {
        throw FileError("The folder \"" + folder.string() + "\" cannot be made: " + why, folder);
    };
    // One level at a time, so that a failure names its own cause.
    fs::path level;
    for (const fs::path& part : folder) {
        level /= part;
        if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) fail(std::string(std::strerror(errno)) + ".");
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) fail(std::string(std::strerror(errno)) + ".");
    if (!S_ISDIR(status.st_mode)) fail("a file stands in its place.");
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes, TLinkAtPath links) {
    TAtomicFileWriter writer(file, TAtomicFileWriter::Durability::kSyncToDisk, links);
    writer.Write(bytes);
    writer.Commit();
}

namespace {
constexpr size_t kWriteBufferSize = 256 * 1024;
}

TAtomicFileWriter::TAtomicFileWriter(const fs::path& file, Durability durability, TLinkAtPath links)
    : FFile(file), FTarget(ResolveTarget(file, links)), FDurability(durability) {
    // Refused before anything is written; a folder is left to the commit,
    // which knows whether it is to be replaced.
    RequireReplaceable(FFile, FTarget, true);
    const fs::path folder = FolderOf(FTarget);
    // A file without a name, where the system offers it: one entry less to
    // make and remove in the folder, which matters when thousands of
    // pictures go into one folder at once. It is named only on Commit.
    if (CanNameUnnamedFiles()) FDescriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    FUnnamed = FDescriptor >= 0;
    if (!FUnnamed && !ClaimTemporaryName([this](const fs::path& name) {
            FDescriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return FDescriptor >= 0;
        })) {
        ThrowWriteError(FFile, errno);
    }

    struct stat oldStatus {};
    if (::stat(FTarget.c_str(), &oldStatus) == 0 && S_ISREG(oldStatus.st_mode)) TakeOverOwnership(FDescriptor, oldStatus);
    FBuffer.reserve(kWriteBufferSize);
}

TAtomicFileWriter::~TAtomicFileWriter() {
    if (FDescriptor >= 0) ::close(FDescriptor);
    if (FTempExists) ::unlink(FTemp.c_str());
}

bool TAtomicFileWriter::CanNameUnnamedFiles() {
    // Naming goes through /proc, which a bare container may lack.
    static const bool available = ::access("/proc/self/fd", F_OK) == 0;
    return available;
}

bool TAtomicFileWriter::ClaimTemporaryName(const std::function<bool(const fs::path&)>& claim) {
    static std::atomic<unsigned> counter{0};
    // Never another's file: a name already taken is passed over.
    const fs::path folder = FolderOf(FTarget);
    for (int attempt = 0; attempt < 100; ++attempt) {
        FTemp = folder / TemporaryName(FTarget, counter++);
        if (claim(FTemp)) {
            FTempExists = true;
            return true;
        }
        if (errno != EEXIST) break;
    }
    return false;
}

bool TAtomicFileWriter::LinkUnnamed(const fs::path& name) const {
    const std::string self = "/proc/self/fd/" + std::to_string(FDescriptor);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void TAtomicFileWriter::Fail(int error) {
    if (FFailure == 0) FFailure = error;
    if (FDescriptor >= 0) ::close(FDescriptor);
    FDescriptor = -1;
    if (FTempExists) ::unlink(FTemp.c_str());
    FTempExists = false;
    if (error == EEXIST) {
        throw FileExistsError("Cannot write the file \"" + FFile.string() + "\": a file of that name already exists.",
                              FFile);
    }
    ThrowWriteError(FFile, error);
}

bool TAtomicFileWriter::RenameWithoutReplacing() {
    if (::renameat2(AT_FDCWD, FTemp.c_str(), AT_FDCWD, FTarget.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link is made only where no
    // entry stands, which is the same promise.
    if (::link(FTemp.c_str(), FTarget.c_str()) != 0) return false;
    ::unlink(FTemp.c_str());
    return true;
}

void TAtomicFileWriter::Flush() {
    if (!WriteAll(FDescriptor, std::string_view(FBuffer.data(), FBuffer.size()))) Fail(errno);
    FBuffer.clear();
}

void TAtomicFileWriter::Write(const void* data, size_t size) {
    if (FDescriptor < 0) ThrowWriteError(FFile, FFailure != 0 ? FFailure : EBADF);
    const char* bytes = static_cast<const char*>(data);
    if (FBuffer.size() + size > kWriteBufferSize) {
        Flush();
        if (size >= kWriteBufferSize) {
            if (!WriteAll(FDescriptor, std::string_view(bytes, size))) Fail(errno);
            return;
        }
    }
    FBuffer.insert(FBuffer.end(), bytes, bytes + size);
}

void TAtomicFileWriter::Commit(TCommit commit) {
    if (FDescriptor < 0) ThrowWriteError(FFile, FFailure != 0 ? FFailure : EBADF);
    Flush();
    if (FDurability == Durability::kSyncToDisk && ::fsync(FDescriptor) != 0) Fail(errno);
    if (FUnnamed && commit == TCommit::kNoReplace) {
        // A link is made only where no entry stands.
        if (!LinkUnnamed(FTarget)) Fail(errno);
        if (::close(FDescriptor) != 0) {
            const int error = errno;
            ::unlink(FTarget.c_str());
            FDescriptor = -1;
            Fail(error);
        }
        FDescriptor = -1;
    } else {
        // An unnamed file takes a temporary name first, then goes over the
        // target in one step.
        if (FUnnamed && !ClaimTemporaryName([this](const fs::path& name) { return LinkUnnamed(name); })) {
            Fail(errno);
        }
        const int closed = ::close(FDescriptor);
        FDescriptor = -1;
        if (closed != 0) Fail(errno);
        // Something else may have taken the name while the file was written.
        if (commit == TCommit::kReplace) RequireReplaceable(FFile, FTarget);
        const bool renamed = commit == TCommit::kNoReplace ? RenameWithoutReplacing()
                                                           : ::rename(FTemp.c_str(), FTarget.c_str()) == 0;
        if (!renamed) Fail(errno);
        FTempExists = false;
    }

    if (FDurability == Durability::kSyncToDisk) {
        // Make the rename itself durable; a failure here loses nothing.
        const fs::path folder = FolderOf(FTarget);
        TFileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() >= 0) ::fsync(dir.get());
    }
}

} // namespace plenquor
