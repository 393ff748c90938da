/*
 * Throws Error, quoting the path and a reason, for a manifest path that could overwrite something
 * of the run; the three checks run in order and the first refusal wins.
 */
#include "cli/batch_manifest_target.h"

#include "cli/batch_messages.h"
#include "core/errors.h"
#include "core/text.h"

namespace plenquor {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(const fs::path& manifest, const std::string& why) {
    throw Error("The manifest cannot be written to " + Quoted(manifest) + ": " + why);
}

} // namespace

void RequireManifestTargetFree(const fs::path& manifest, const TRunFiles& run) {
    if (const auto why = NotAFileAt(manifest)) Refuse(manifest, *why);
    if (const auto why = RunFileAt(manifest, run)) Refuse(manifest, *why);
    const fs::path resolved = ResolvedPath(manifest);
    // Both paths are resolved, so other spellings of the picture folder still match; the
    // extensions are compared in ASCII lower case, so an upper-case one is caught too.
    if (!run.folder.empty() && resolved.parent_path() == ResolvedPath(run.folder) &&
        AsciiLowerCase(resolved.extension().string()) == AsciiLowerCase(run.pictureExtension)) {
        Refuse(manifest, "it would be a picture of this run, in " + Quoted(run.folder) + " with the extension \"" +
                             run.pictureExtension + "\".");
    }
}

} // namespace plenquor
