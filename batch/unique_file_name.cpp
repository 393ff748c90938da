#include "batch/unique_file_name.h"

#include <string>
#include <system_error>

namespace plenquor {
namespace {

// Looks at the entry itself, not at what a link points to.
bool IsTakenByFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error) return false;
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

} // namespace

std::filesystem::path UniqueFileName(const std::filesystem::path& path) {
    if (!IsTakenByFile(path)) return path;
    const std::filesystem::path folder = path.parent_path();
    const std::filesystem::path base = path.stem();
    const std::filesystem::path extension = path.extension();
    for (unsigned long long counter = 2;; ++counter) {
        std::filesystem::path candidate = folder / base;
        candidate += " (" + std::to_string(counter) + ")";
        candidate += extension;
        if (!IsTakenByFile(candidate)) return candidate;
    }
}

} // namespace plenquor
