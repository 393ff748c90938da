#pragma once
// Where plenquor-batch may write its manifest. The manifest replaces what
// stands at its path, so the path must not be anything the run reads or
// writes itself, nor anything that is not a plain file.
#include <filesystem>
#include <string>
#include <vector>

namespace plenquor {

// The manifest path given as "-": the rows go to standard output.
inline bool IsStandardOutputManifest(const std::filesystem::path& manifest) { return manifest == "-"; }

// What the run reads and writes, against which a manifest path is checked.
struct TRunFiles {
    std::vector<std::filesystem::path> readFiles;  // inputs, settings, logo
    bool readsStandardInput = false;               // an input "-"
    std::filesystem::path folder;                  // where the pictures go
    std::string pictureExtension;                  // such as ".png"
};

// Throws Error naming the path when the manifest may not go there:
// - an entry stands there that is not a regular file, through symbolic
//   links (a device, a pipe, a socket, a folder, /dev/stdout, a link to
//   nothing);
// - it is one of the files the run reads (the same file, by any name,
//   standard input included);
// - it resolves into the picture folder with the pictures' extension (any
//   letter case), where it could replace a picture of this run.
// An existing regular file elsewhere is fine: the manifest replaces it whole.
void RequireManifestTargetFree(const std::filesystem::path& manifest, const TRunFiles& run);

} // namespace plenquor
