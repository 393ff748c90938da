#include "input/file_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/errors.h"
#include "input/file_error_messages.h"

namespace plenquor {
namespace {

// Closes the descriptor on every path out of ReadWholeFile.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void ThrowReadError(const std::filesystem::path& file, const char* what, int error) {
    throw FileError(FileErrorMessage(file, what, error), file);
}

} // namespace

std::string ReadWholeFile(const std::filesystem::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowReadError(file, "could not be opened", errno);

    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) ThrowReadError(file, "could not be read", errno);
    if (S_ISDIR(info.st_mode)) ThrowReadError(file, "could not be read", EISDIR);

    std::string bytes;
    if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));

    // Read until end of file rather than trusting the size: the file may grow
    // or shrink while it is read, and special files report no size.
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowReadError(file, "could not be read", errno);
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return bytes;
}

} // namespace plenquor
