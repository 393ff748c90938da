#include "cli/batch_manifest_target.h"

#include "core/errors.h"
#include "core/text.h"

namespace plenquor {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Refuse(const fs::path& manifest, const std::string& why) {
    throw Error("The manifest cannot be written to \"" + manifest.string() + "\": " + why);
}

} // namespace

void RequireManifestTargetFree(const fs::path& manifest, const TRunFiles& run) {
    if (const auto why = NotAFileAt(manifest)) Refuse(manifest, *why);
    if (const auto why = RunFileAt(manifest, run)) Refuse(manifest, *why);
    const fs::path resolved = ResolvedPath(manifest);
    if (!run.folder.empty() && resolved.parent_path() == ResolvedPath(run.folder) &&
        AsciiLowerCase(resolved.extension().string()) == AsciiLowerCase(run.pictureExtension)) {
        Refuse(manifest, "it would be a picture of this run, in \"" + run.folder.string() + "\" with the extension \"" +
                             run.pictureExtension + "\".");
    }
}

} // namespace plenquor
