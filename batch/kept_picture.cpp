#include "batch/kept_picture.h"

#include "core/errors.h"
#include "core/file_io.h"

#include <system_error>

namespace plenquor {

bool HoldsExactly(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (error || !std::filesystem::is_regular_file(status)) return false;
    // The size first, so that a large stranger in the way is not read.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size != bytes.size()) return false;
    try {
        return ReadFileBytes(file) == bytes;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace plenquor
