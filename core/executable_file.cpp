/*
 * Finds the running program through the /proc/self/exe link; a failure gives an empty path.
 */
#include "core/executable_file.h"

namespace plenquor {

namespace fs = std::filesystem;

fs::path ExecutableFile() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

fs::path ExecutableFolder() {
    const fs::path exe = ExecutableFile();
    std::error_code ec;
    // Falls back to the current folder, which is itself empty when that call fails.
    if (exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}

} // namespace plenquor
