#pragma once
// The files a plenquor-batch run reads and writes, against which every path
// it is to replace (the manifest, the ZIP archive) is checked first: a run
// never replaces what it reads, nor the desktop program's settings.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {

struct TRunFiles {
    std::vector<std::filesystem::path> readFiles;  // inputs, settings, logo, listing
    bool readsStandardInput = false;               // an input "-"
    std::filesystem::path desktopSettings;         // the desktop program's settings.ini, read or not
    std::filesystem::path folder;                  // where the pictures go; empty with an archive
    std::filesystem::path archive;                 // the ZIP archive they go into; empty with a folder
    std::string pictureExtension;                  // such as ".png"
};

// The path made absolute and resolved through the links that exist, for
// comparing paths of files that may not exist yet.
std::filesystem::path ResolvedPath(const std::filesystem::path& path);

// Why the run may not replace `target`, as the end of a sentence ("it is
// "in.txt", which this run reads."), or nothing: it is a file the run reads
// (the same file by any name, or the same path when it is not there yet;
// standard input included), the desktop program's settings file, the
// picture folder or a folder above it, or the archive.
std::optional<std::string> RunFileAt(const std::filesystem::path& target, const TRunFiles& run);

// Why the run may not replace what stands at `target`, or nothing: it is
// not a regular file (through links: a folder, a device, a pipe, a socket,
// a link to nothing), so it belongs to someone else.
std::optional<std::string> NotAFileAt(const std::filesystem::path& target);

} // namespace plenquor
