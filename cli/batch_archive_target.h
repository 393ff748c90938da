#pragma once
// Where plenquor-batch may write its ZIP archive. The archive replaces what
// stands at its path at the end of the run, so the path is checked before
// the first picture is made.
#include "cli/batch_run_files.h"

#include <filesystem>
#include <optional>

namespace plenquor {

// Throws Error naming the archive when it may not go there: something that
// is not a regular file stands there (a folder, a device, ...), or it is one
// of the run's own files (see RunFileAt: an input, the settings, the logo,
// by any name). Throws Error naming the manifest when `manifest`, which goes
// into the archive beside the pictures, has their extension (any letter
// case): unpacking would overwrite a picture with it, or it with a picture.
void RequireArchiveTargetFree(const std::filesystem::path& archive, const TRunFiles& run,
                              const std::optional<std::filesystem::path>& manifest);

} // namespace plenquor
