/*
 * Reads a listing file into a set of bare file names, handed out as shared and read-only.
 */
#include "cli/batch_listing.h"

#include "core/file_io.h"

#include <string_view>

namespace plenquor {

std::shared_ptr<const TNameListing> ReadNameListing(const std::filesystem::path& file) {
    auto names = std::make_shared<TNameListing>();
    const std::string bytes = ReadFileBytes(file);
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // For example, "out/a.png\r" becomes "a.png". A last line without LF is still taken, and
        // repeated names collapse into one entry.
        if (const std::size_t slash = line.rfind('/'); slash != std::string_view::npos) line.remove_prefix(slash + 1);
        if (!line.empty()) names->emplace(line);
    }
    return names;
}

} // namespace plenquor
