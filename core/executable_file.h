#pragma once
// Where the running program is: its data and its document module lie beside it.
#include <filesystem>

namespace plenquor {

// The running executable (from /proc/self/exe), or empty when the system
// does not say.
std::filesystem::path ExecutableFile();

// Its folder; the current folder when the executable is not known.
std::filesystem::path ExecutableFolder();

} // namespace plenquor
