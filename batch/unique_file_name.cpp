/*
 * Picks file names that overwrite nothing: a free path is returned as is, otherwise " (n)" goes
 * before its last extension and counters are tried upward until one is free or kMaxNameCounter is
 * passed. UniqueFileName searches from 2 each time, while TRunNameCounters resumes after the
 * counter it last gave for the same wanted path. Every check goes through the isTaken callback,
 * with IsTakenOnDisk as the disk-only default.
 */
#include "batch/unique_file_name.h"

#include "core/errors.h"

#include <algorithm>
#include <system_error>

namespace plenquor {

// For example, 3 gives " (3)".
std::string UniqueNameCounterSuffix(unsigned counter) { return " (" + std::to_string(counter) + ")"; }

bool IsTakenOnDisk(const std::filesystem::path& path) {
    // The entry itself, not what a link points to.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error) return false;
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

namespace {

// Names remembered by TRunNameCounters before it starts afresh.
constexpr std::size_t kMaxRememberedNames = 100'000;

std::filesystem::path WithCounter(const std::filesystem::path& path, unsigned counter) {
    std::filesystem::path candidate = path.parent_path() / path.stem();
    candidate += UniqueNameCounterSuffix(counter);
    candidate += path.extension();
    return candidate;
}

// The first counter from `first` on whose name is not taken.
unsigned FirstFreeCounter(const std::filesystem::path& path,
                          const std::function<bool(const std::filesystem::path&)>& isTaken, unsigned first) {
    // The loop is bounded by kMaxNameCounter, so a folder full of numbered names ends in the throw
    // below instead of an endless search.
    for (unsigned counter = first; counter <= kMaxNameCounter; ++counter) {
        if (!isTaken(WithCounter(path, counter))) return counter;
    }
    throw FileError("No free name is left for \"" + path.string() + "\": every counter up to " +
                        std::to_string(kMaxNameCounter) + " is taken.",
                    path);
}

} // namespace

std::filesystem::path UniqueFileName(const std::filesystem::path& path,
                                     const std::function<bool(const std::filesystem::path&)>& isTaken) {
    if (!isTaken(path)) return path;
    // The first clash gets " (2)", so the plain name reads as the first copy.
    return WithCounter(path, FirstFreeCounter(path, isTaken, 2));
}

std::filesystem::path TRunNameCounters::Give(const std::filesystem::path& path,
                                             const std::function<bool(const std::filesystem::path&)>& isTaken) {
    if (!isTaken(path)) return path;
    // Forgetting everything at once keeps the map bounded; a forgotten path only searches again
    // from 2.
    if (FLastCounter.size() >= kMaxRememberedNames) FLastCounter.clear();
    // A path never seen before gets a new entry of 0, so the search below starts at max(2, 1) = 2;
    // after giving 4 it starts at 5.
    unsigned& last = FLastCounter[path.native()];
    // A counter past the last given one, or from 2 when none was given.
    last = FirstFreeCounter(path, isTaken, std::max(2u, last + 1));
    return WithCounter(path, last);
}

std::filesystem::path UniqueFileName(const std::filesystem::path& path) { return UniqueFileName(path, IsTakenOnDisk); }

} // namespace plenquor
