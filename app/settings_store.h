#pragma once
// Where settings.ini lives and how it is opened at start-up.
#include "app/settings_ini.h"

#include <filesystem>
#include <string_view>

namespace plenquor {

// The name of the settings file inside the settings folder.
inline constexpr std::string_view kSettingsFileName = "settings.ini";

// A file of this name beside the program marks an installed program: it
// keeps its settings in the per-user folder whoever runs it, root included,
// so nothing is written into the installation.
inline constexpr std::string_view kPerUserSettingsMarker = "per-user-settings";

// True when a file can be created in the folder: the file "chk.tmp" is
// created exclusively (never when it already exists) and removed at once.
// A folder that already holds a "chk.tmp" counts as not writable.
bool IsFolderWritable(const std::filesystem::path& folder);

// The folder for settings.ini, absolute and ending with a delimiter: the
// program's folder when it is writable and not an installed program's (see
// kPerUserSettingsMarker), otherwise applicationDataFolder/company/product/. Creates nothing, so a program
// that only reads the settings finds them where the desktop program keeps
// them.
std::filesystem::path FindSettingsFolder(std::u16string_view company,
                                         std::u16string_view product,
                                         const std::filesystem::path& programFolder,
                                         const std::filesystem::path& applicationDataFolder);

// FindSettingsFolder, with the folders of the application-data path created
// as needed (failures ignored; a later UpdateFile then reports them).
std::filesystem::path ChooseSettingsFolder(std::u16string_view company,
                                           std::u16string_view product,
                                           const std::filesystem::path& programFolder,
                                           const std::filesystem::path& applicationDataFolder);

// Opens settingsFolder/settings.ini. A missing file gives an empty document
// and creates nothing. A file the store does not take (a symbolic link, a
// file over kMaxSettingsFileBytes) gives an empty document that never
// writes it, and says why in Refusal(): the caller tells the user. A file
// that cannot be read or decoded is kept aside
// as settings.ini.bad (replacing an older one) and an empty document is
// opened instead. Throws FileError naming the file when it can be neither
// read nor kept aside: the program must not run on without its store.
TSettingsIni OpenSettings(const std::filesystem::path& settingsFolder);

// Deletes settingsFolder/settings.ini, unless it is a file the store does
// not take (see OpenSettings); never fails.
void DeleteSettingsFile(const std::filesystem::path& settingsFolder) noexcept;

} // namespace plenquor
