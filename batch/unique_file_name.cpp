#include "batch/unique_file_name.h"

#include "core/errors.h"

#include <system_error>

namespace plenquor {

std::string UniqueNameCounterSuffix(unsigned counter) { return " (" + std::to_string(counter) + ")"; }

bool IsTakenOnDisk(const std::filesystem::path& path) {
    // The entry itself, not what a link points to.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error) return false;
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::filesystem::path UniqueFileName(const std::filesystem::path& path,
                                     const std::function<bool(const std::filesystem::path&)>& isTaken) {
    if (!isTaken(path)) return path;
    const std::filesystem::path folder = path.parent_path();
    const std::filesystem::path base = path.stem();
    const std::filesystem::path extension = path.extension();
    for (unsigned counter = 2; counter <= kMaxNameCounter; ++counter) {
        std::filesystem::path candidate = folder / base;
        candidate += UniqueNameCounterSuffix(counter);
        candidate += extension;
        if (!isTaken(candidate)) return candidate;
    }
    throw FileError("No free name is left for \"" + path.string() + "\": every counter up to " +
                        std::to_string(kMaxNameCounter) + " is taken.",
                    path);
}

std::filesystem::path UniqueFileName(const std::filesystem::path& path) { return UniqueFileName(path, IsTakenOnDisk); }

} // namespace plenquor
