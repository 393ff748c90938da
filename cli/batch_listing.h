#pragma once
// --listing: the names a folder held before the runs that share it began.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

namespace plenquor {

using TNameListing = std::unordered_set<std::string>;

// The file names of `file`, one per line as `ls -1` writes them (UTF-8, LF
// or CR LF; empty lines and a path before a name are passed over). Throws
// FileError naming the file when it cannot be read.
std::shared_ptr<const TNameListing> ReadNameListing(const std::filesystem::path& file);

} // namespace plenquor
