#pragma once
// Ghostscript, the separate program that draws EPS files for reading back.
#include <filesystem>
#include <optional>
#include <string_view>

namespace plenquor {

// Where the Ghostscript program ("gs") is found on the PATH, or nothing
// when it is not installed.
std::optional<std::filesystem::path> FindGhostscript();

// What --verify says when an EPS file cannot be read back for want of
// Ghostscript.
inline constexpr std::string_view kNoGhostscript =
    "EPS files are read back with Ghostscript (the program gs, Debian package ghostscript), which is not installed";

} // namespace plenquor
