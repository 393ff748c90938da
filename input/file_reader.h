#pragma once
// Reading a whole file into memory.
#include <filesystem>
#include <string>

namespace plenquor {

// Returns every byte of the file. The file is opened read-only and without
// any lock, so other programs may keep it open meanwhile. Throws FileError
// naming the file when it is missing, unreadable or a folder.
std::string ReadWholeFile(const std::filesystem::path& file);

} // namespace plenquor
