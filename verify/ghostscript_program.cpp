/*
 * Searches each PATH folder in turn for an executable file named gs that is not a directory, and
 * returns the first one found.
 */
#include "verify/ghostscript_program.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace plenquor {

namespace fs = std::filesystem;

std::optional<fs::path> FindGhostscript() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty entry, as in "a::b" or a trailing colon, stands for the current folder.
        const fs::path candidate = fs::path(folder.empty() ? "." : std::string(folder)) / "gs";
        if (::access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate)) return candidate;
        if (colon == std::string_view::npos) return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

} // namespace plenquor
