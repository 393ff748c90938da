#include "core/file_io.h"

#include "core/errors.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

std::string Describe(const char* what, const fs::path& file, int error) {
    return std::string(what) + " \"" + file.string() + "\": " + std::strerror(error) + ".";
}

[[noreturn]] void ThrowReadError(const fs::path& file, int error) {
    throw FileError(Describe("Cannot read the file", file, error), file);
}

[[noreturn]] void ThrowWriteError(const fs::path& file, int error) {
    throw FileError(Describe("Cannot write the file", file, error), file);
}

// Closes the descriptor when it goes out of scope, unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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

// The file that a write must replace: the target of a symbolic link, so
// that a linked settings file stays linked.
fs::path ResolveTarget(const fs::path& file) {
    std::error_code ec;
    if (fs::is_symlink(file, ec)) {
        fs::path target = fs::canonical(file, ec);
        if (!ec) return target;
    }
    return file;
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// ".name.<pid>.<n>.tmp": hidden, and never another process's file. A long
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
    std::string name(1, '.');
    name += kept;
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(number);
    name += ".tmp";
    return name;
}

} // namespace

std::optional<std::string> ReadFileIfExists(const fs::path& file) {
    // O_NONBLOCK: a pipe in the file's place must not hang the program.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowReadError(file, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) ThrowReadError(file, errno);
    if (S_ISDIR(status.st_mode)) ThrowReadError(file, EISDIR);
    if (!S_ISREG(status.st_mode)) {
        throw FileError("Cannot read the file \"" + file.string() + "\": it is not a regular file.", file);
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowReadError(file, errno);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

std::string ReadFileBytes(const fs::path& file) {
    auto bytes = ReadFileIfExists(file);
    if (!bytes) throw FileError("The file \"" + file.string() + "\" does not exist.", file);
    return std::move(*bytes);
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    AtomicFileWriter writer(file);
    writer.Write(bytes);
    writer.Commit();
}

namespace {
constexpr size_t kWriteBufferSize = 256 * 1024;
}

AtomicFileWriter::AtomicFileWriter(const fs::path& file, Durability durability)
    : file_(file), target_(ResolveTarget(file)), durability_(durability) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = FolderOf(target_);
    // A new file of our own beside the target; O_EXCL never reuses another's.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = folder / TemporaryName(target_, counter++);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) ThrowWriteError(file_, errno);
    temp_exists_ = true;

    struct stat old_status {};
    if (::stat(target_.c_str(), &old_status) == 0 && S_ISREG(old_status.st_mode)) {
        ::fchmod(fd_, old_status.st_mode & 07777);
    }
    buffer_.reserve(kWriteBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (temp_exists_) ::unlink(temp_.c_str());
}

void AtomicFileWriter::Fail(int error) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    temp_exists_ = false;
    if (error == EEXIST) {
        throw FileExistsError("Cannot write the file \"" + file_.string() + "\": a file of that name already exists.",
                              file_);
    }
    ThrowWriteError(file_, error);
}

bool AtomicFileWriter::RenameWithoutReplacing() {
    if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link is made only where no
    // entry stands, which is the same promise.
    if (::link(temp_.c_str(), target_.c_str()) != 0) return false;
    ::unlink(temp_.c_str());
    return true;
}

void AtomicFileWriter::Flush() {
    if (!WriteAll(fd_, std::string_view(buffer_.data(), buffer_.size()))) Fail(errno);
    buffer_.clear();
}

void AtomicFileWriter::Write(const void* data, size_t size) {
    if (fd_ < 0) ThrowWriteError(file_, EBADF);
    const char* bytes = static_cast<const char*>(data);
    if (buffer_.size() + size > kWriteBufferSize) {
        Flush();
        if (size >= kWriteBufferSize) {
            if (!WriteAll(fd_, std::string_view(bytes, size))) Fail(errno);
            return;
        }
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
}

void AtomicFileWriter::Commit(TCommit commit) {
    if (fd_ < 0) ThrowWriteError(file_, EBADF);
    Flush();
    if (durability_ == Durability::kSyncToDisk && ::fsync(fd_) != 0) Fail(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) Fail(errno);
    const bool renamed = commit == TCommit::kNoReplace ? RenameWithoutReplacing()
                                                       : ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!renamed) Fail(errno);
    temp_exists_ = false;

    if (durability_ == Durability::kSyncToDisk) {
        // Make the rename itself durable; a failure here loses nothing.
        const fs::path folder = FolderOf(target_);
        FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() >= 0) ::fsync(dir.get());
    }
}

} // namespace plenquor
