#include "cli/batch_manifest_target.h"

#include "core/errors.h"
#include "core/text.h"

#include <sys/stat.h>
#include <unistd.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Refuse(const fs::path& manifest, const std::string& why) {
    throw Error("The manifest cannot be written to \"" + manifest.string() + "\": " + why);
}

bool IsStandardInput(const fs::path& manifest) {
    struct stat input {}, file {};
    return ::fstat(STDIN_FILENO, &input) == 0 && ::stat(manifest.c_str(), &file) == 0 &&
           input.st_dev == file.st_dev && input.st_ino == file.st_ino;
}

fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path).lexically_normal() : resolved;
}

} // namespace

void RequireManifestTargetFree(const fs::path& manifest, const TRunFiles& run) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(manifest, ec);
    const bool exists = fs::exists(link);
    if (exists) {
        const fs::file_status target = fs::status(manifest, ec);
        if (!fs::is_regular_file(target)) {
            Refuse(manifest, "it is not a regular file (a folder, a device, a pipe, a socket or a link to "
                             "nothing), and it is left as it is.");
        }
        for (const fs::path& read : run.readFiles) {
            if (fs::equivalent(manifest, read, ec)) Refuse(manifest, "it is \"" + read.string() + "\", which this run reads.");
        }
        if (run.readsStandardInput && IsStandardInput(manifest)) {
            Refuse(manifest, "it is the standard input, which this run reads.");
        }
    }
    const fs::path resolved = Resolved(manifest);
    if (resolved.parent_path() == Resolved(run.folder) &&
        AsciiLowerCase(resolved.extension().string()) == AsciiLowerCase(run.pictureExtension)) {
        Refuse(manifest, "it would be a picture of this run, in \"" + run.folder.string() + "\" with the extension \"" +
                             run.pictureExtension + "\".");
    }
}

} // namespace plenquor
