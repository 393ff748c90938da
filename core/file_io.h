#pragma once
// Whole-file reading and writing with errors that name the file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plenquor {

// The bytes of the file, or nothing when it does not exist (its folder
// missing included). Throws FileError naming the file when it exists but
// cannot be read (a folder, a device or pipe, no permission, an I/O error).
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& file);

// The bytes of the file. Throws FileError naming the file when it does not
// exist or cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

// Replaces the file with the bytes, whole or not at all: the bytes go to a
// new temporary file in the same folder, which is flushed to disk and then
// renamed over the file. On any failure (a full disk, a missing or read-only
// folder) the temporary file is removed, the old file is left as it was, and
// FileError naming the file is thrown. An existing file keeps its permission
// bits; a symbolic link keeps pointing to the file, which is replaced.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace plenquor
