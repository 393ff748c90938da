#include "app/settings_store.h"

#include "core/errors.h"
#include "core/utf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

fs::path WithTrailingDelimiter(fs::path folder) {
    if (!folder.has_filename()) return folder;
    return folder / "";
}

} // namespace

bool IsFolderWritable(const fs::path& folder) {
    const fs::path probe = folder / "chk.tmp";
    const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::unlink(probe.c_str());
    ::close(fd);
    return true;
}

fs::path FindSettingsFolder(std::u16string_view company, std::u16string_view product,
                            const fs::path& programFolder, const fs::path& applicationDataFolder) {
    std::error_code ec;
    const bool installed = fs::exists(programFolder / kPerUserSettingsMarker, ec);
    if (!installed && IsFolderWritable(programFolder)) {
        return WithTrailingDelimiter(fs::absolute(programFolder, ec));
    }
    return WithTrailingDelimiter(fs::absolute(applicationDataFolder, ec) / fs::path(ToUtf8(company)) /
                                 fs::path(ToUtf8(product)));
}

fs::path ChooseSettingsFolder(std::u16string_view company, std::u16string_view product,
                              const fs::path& programFolder,
                              const fs::path& applicationDataFolder) {
    const fs::path folder = FindSettingsFolder(company, product, programFolder, applicationDataFolder);
    // The application-data folder itself may be missing on a fresh account
    // (~/.config is made on first use), so every level is created.
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

TSettingsIni OpenSettings(const fs::path& settingsFolder) {
    const fs::path file = settingsFolder / kSettingsFileName;
    try {
        return TSettingsIni::Load(file);
    } catch (const Error&) {
        // Keep the user's file for inspection instead of deleting it.
        std::error_code ec;
        fs::path kept = file;
        kept += ".bad";
        fs::rename(file, kept, ec);
    }
    try {
        return TSettingsIni::Load(file);
    } catch (const FileError&) {
        throw;
    } catch (const Error& e) {
        throw FileError(e.what(), file);
    }
}

void DeleteSettingsFile(const fs::path& settingsFolder) noexcept {
    // Only a file the store would take is its own to delete: a link or a
    // huge file at its name is the user's.
    const fs::path file = settingsFolder / kSettingsFileName;
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > kMaxSettingsFileBytes) {
        return;
    }
    std::error_code ec;
    fs::remove(file, ec);
}

} // namespace plenquor
