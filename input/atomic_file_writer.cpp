/*
 * Creates a temporary file exclusively, then writes, copies the mode, fsyncs and closes it, and
 * renames it over the target, in that order. Any failure unlinks the temporary and throws with the
 * errno of the first failing step.
 */
#include "input/atomic_file_writer.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/errors.h"
#include "input/file_error_messages.h"

namespace plenquor {
namespace {

[[noreturn]] void ThrowWriteError(const std::filesystem::path& file, int error) {
    throw FileError(FileErrorMessage(file, "could not be written", error), file);
}

// Creates a new, hidden file beside `file` that nobody else has opened.
int CreateTemporaryBeside(const std::filesystem::path& file, std::filesystem::path& temporary) {
    // Static and atomic, so calls on any thread draw distinct numbers; with the pid, names look
    // like ".notes.txt.tmp4321-0".
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = file.parent_path();
    std::string stem = ".";
    stem += file.filename().string();
    stem += ".tmp" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / (stem + std::to_string(counter++));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL fails with EEXIST when the name is taken; only that error tries the next number,
        // up to 100 names. Any other error returns -1 at once, errno kept.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write advances past what was written and loops for the rest; EINTR retries.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool KeepPermissionsOf(const std::filesystem::path& file, int fd) {
    struct stat existing {};
    // A missing file, a failed stat or a non-regular file leaves nothing to copy and counts as
    // success; 07777 keeps the permission, setuid, setgid and sticky bits.
    if (::stat(file.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return true;
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

} // namespace

void ReplaceFileWhole(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temporary;
    const int fd = CreateTemporaryBeside(file, temporary);
    if (fd < 0) ThrowWriteError(file, errno);

    bool ok = WriteAll(fd, bytes) && KeepPermissionsOf(file, fd) && ::fsync(fd) == 0;
    // The && chain stops at the first failing step, so errno is read before close can overwrite
    // it.
    int error = ok ? 0 : errno;
    // The final close can report a deferred write error; it must not be lost.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The rename comes only after a successful close, so the name moves to fully flushed content.
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        ThrowWriteError(file, error);
    }
}

} // namespace plenquor
