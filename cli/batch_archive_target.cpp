/*
 * Refuses an archive path before any picture is made: first when something other than a regular
 * file stands there, then when the path is one of the run's own files, then when a manifest packed
 * beside the pictures shares their extension.
 */
#include "cli/batch_archive_target.h"

#include "cli/batch_messages.h"
#include "core/errors.h"
#include "core/text.h"

namespace plenquor {
namespace fs = std::filesystem;

void RequireArchiveTargetFree(const fs::path& archive, const TRunFiles& run, const std::optional<fs::path>& manifest) {
    const std::string refused = "The archive cannot be written to " + Quoted(archive) + ": ";
    if (const auto why = NotAFileAt(archive)) throw Error(refused + *why);
    TRunFiles read = run;
    read.archive.clear();  // the archive is the path in question
    if (const auto why = RunFileAt(archive, read)) throw Error(refused + *why);
    // Both extensions are ASCII lower-cased before comparing, so a manifest "list.PNG" is refused
    // in a run writing ".png" pictures.
    if (manifest && AsciiLowerCase(manifest->extension().string()) == AsciiLowerCase(run.pictureExtension)) {
        throw Error("The manifest cannot be written to " + Quoted(*manifest) +
                    ": it would be a picture of this run, in the archive " + Quoted(archive) + " with the extension \"" +
                    run.pictureExtension + "\".");
    }
}

} // namespace plenquor
