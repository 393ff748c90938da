#pragma once
// Writing a file whole or not at all.
#include <filesystem>
#include <string_view>

namespace plenquor {

// Replaces the file's content with the bytes: they go to a fresh temporary
// file in the same folder, which is flushed to disk and then renamed over the
// file, so readers see either the old content or the new, never a part. A
// file that existed keeps its permission bits. On failure the temporary file
// is removed, the file is left as it was, and FileError naming it is thrown.
void ReplaceFileWhole(const std::filesystem::path& file, std::string_view bytes);

} // namespace plenquor
