#pragma once
// Where plenquor-batch may write its manifest. The manifest replaces what
// stands at its path, so the path must not be anything the run reads or
// writes itself, nor anything that is not a plain file.
#include "cli/batch_run_files.h"

#include <filesystem>

namespace plenquor {

// The manifest path given as "-": the rows go to standard output.
inline bool IsStandardOutputManifest(const std::filesystem::path& manifest) { return manifest == "-"; }

// Throws Error naming the path when the manifest may not go there:
// - an entry stands there that is not a regular file, through symbolic
//   links (a device, a pipe, a socket, a folder, /dev/stdout, a link to
//   nothing);
// - it is one of the run's own files (see RunFileAt): what it reads, the
//   desktop program's settings (also before they exist), the picture
//   folder (also before it exists) or a folder above it;
// - it resolves into the picture folder with the pictures' extension (any
//   letter case), where it could replace a picture of this run.
// An existing regular file elsewhere is fine: the manifest replaces it whole.
void RequireManifestTargetFree(const std::filesystem::path& manifest, const TRunFiles& run);

} // namespace plenquor
