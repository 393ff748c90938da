/*
 * Decides whether a path the run is to replace collides with something the run uses. RunFileAt
 * checks the read files, standard input, the desktop settings, the picture folder and the archive,
 * in that order, and returns the first reason it finds. NotAFileAt refuses anything that exists
 * but is not a regular file. Paths are compared through ResolvedPath, so two spellings of one path
 * match even before the file exists.
 */
#include "cli/batch_run_files.h"

#include "cli/batch_messages.h"

#include <sys/stat.h>
#include <unistd.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

bool IsStandardInput(const fs::path& target) {
    // Compares device and inode, so a file redirected into standard input matches under any name;
    // a failed fstat or stat means no match.
    struct stat input {}, file {};
    return ::fstat(STDIN_FILENO, &input) == 0 && ::stat(target.c_str(), &file) == 0 && input.st_dev == file.st_dev &&
           input.st_ino == file.st_ino;
}

// The same file by any name; for a file not made yet, the same path.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // equivalent needs both files to exist; otherwise the resolved paths are compared, so an
    // output not made yet still matches an input spelled the same.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return ResolvedPath(a) == ResolvedPath(b);
}

// `inner` is `outer` or lies somewhere below it.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    const fs::path relative = ResolvedPath(inner).lexically_relative(ResolvedPath(outer));
    // An empty result means the paths cannot be related; one starting with ".." lies outside. The
    // same path gives ".", which counts as within.
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

fs::path ResolvedPath(const fs::path& path) {
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    // When resolving fails, the lexically normal absolute path is used instead.
    return ec ? fs::absolute(path).lexically_normal() : resolved;
}

std::optional<std::string> RunFileAt(const fs::path& target, const TRunFiles& run) {
    for (const fs::path& read : run.readFiles) {
        if (SameFile(target, read)) return "it is " + Quoted(read) + ", which this run reads.";
    }
    if (run.readsStandardInput && IsStandardInput(target)) return "it is the standard input, which this run reads.";
    if (!run.desktopSettings.empty() && SameFile(target, run.desktopSettings)) {
        return "it is the desktop program's settings file " + Quoted(run.desktopSettings) + ".";
    }
    // The arguments are reversed on purpose: this refuses a target that is the folder itself or
    // any folder containing it.
    if (!run.folder.empty() && IsWithin(run.folder, target)) {
        return "it is the folder the pictures go into, " + Quoted(run.folder) + ", or a folder above it.";
    }
    if (!run.archive.empty() && SameFile(target, run.archive)) {
        return "it is the archive the pictures go into, " + Quoted(run.archive) + ".";
    }
    return std::nullopt;
}

std::optional<std::string> NotAFileAt(const fs::path& target) {
    std::error_code ec;
    // symlink_status sees a dangling link as existing, so that link is refused. Only a path with
    // nothing there, or one leading to a regular file through links, returns nothing.
    if (!fs::exists(fs::symlink_status(target, ec)) || fs::is_regular_file(fs::status(target, ec))) return std::nullopt;
    return "it is not a regular file (a folder, a device, a pipe, a socket or a link to nothing), and it is left as "
           "it is.";
}

} // namespace plenquor
