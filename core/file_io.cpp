#include "core/file_io.h"

#include "core/errors.h"

#include <atomic>
#include <cerrno>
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
    // Closes now and reports the result, as a write error may surface here.
    int Close() { const int r = ::close(fd_); fd_ = -1; return r; }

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
    static std::atomic<unsigned> counter{0};
    const fs::path target = ResolveTarget(file);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // A new file of our own beside the target; O_EXCL never reuses another's.
    fs::path temp;
    int raw_fd = -1;
    for (int attempt = 0; attempt < 100 && raw_fd < 0; ++attempt) {
        temp = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) +
                         "." + std::to_string(counter++) + ".tmp");
        raw_fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw_fd < 0 && errno != EEXIST) break;
    }
    if (raw_fd < 0) ThrowWriteError(file, errno);
    FileDescriptor fd(raw_fd);

    const auto fail = [&](int error) {
        if (fd.get() >= 0) fd.Close();
        ::unlink(temp.c_str());
        ThrowWriteError(file, error);
    };

    struct stat old_status {};
    if (::stat(target.c_str(), &old_status) == 0 && S_ISREG(old_status.st_mode)) {
        ::fchmod(fd.get(), old_status.st_mode & 07777);
    }
    if (!WriteAll(fd.get(), bytes)) fail(errno);
    if (::fsync(fd.get()) != 0) fail(errno);
    if (fd.Close() != 0) fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);

    // Make the rename itself durable; a failure here loses nothing.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

} // namespace plenquor
