#pragma once
// One check for another version of the program at the maker's update
// service, and the store that remembers what the checks found.
//
// The store is an INI file of its own ("UpdateStore.ini", section
// "Settings"), apart from settings.ini, so that resetting the settings
// leaves it alone.
#include "web/form_post.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace plenquor {

inline constexpr int kUpdateCheckTimeoutMs = 10000;
inline constexpr int kUpdateChecksPerDay = 5;
// The popup may show on the first this many checks of a day.
inline constexpr int kUpdatePopupsPerDay = 3;

// applicationDataFolder/company/product/UpdateStore.ini
std::filesystem::path UpdateStoreFile(const std::filesystem::path& applicationDataFolder,
                                      std::u16string_view company, std::u16string_view product);

struct TUpdateCheckSetup {
    std::filesystem::path storeFile;
    std::string checkAddress;        // host and path, no scheme
    std::u16string appTitle;
    std::u16string appVersion;
    std::u16string osDescription;
    std::u16string localeName;
    std::u16string machineGuid;
    std::u16string today;            // the date as the user's short date text
    const std::atomic<bool>* cancelled = nullptr;
    std::string certificateAuthorities;  // as TPostOptions; empty: the system's
};

struct TUpdateCheckResult {
    bool updateAvailable = false;
    std::u16string serverVersion;    // this run's answer, or empty
    std::u16string downloadUrl;      // the stored address, or this run's
    bool showUpdate = true;          // "Update Notifications" is on
    bool requestSent = false;
    // The store, the exchange or the answer failed; nothing of the answer
    // was stored or shown.
    bool failed = false;
};

// Every step of one check, on the calling thread: counts the run, sends the
// request unless notifications are off or today's requests are used up,
// stores what the answer says and decides whether the popup shows (for a
// strictly newer version only). Never raises: a failure only means that
// nothing is stored from the answer and nothing is shown.
TUpdateCheckResult CheckNow(const TUpdateCheckSetup& setup);

// The fields of the "check" request, in order.
TFormFields CheckFields(const TUpdateCheckSetup& setup, int howMany);

// Turns "Update Notifications" on or off in the store, from the next run.
// Throws FileError when the store cannot be written.
void StoreShowUpdate(const std::filesystem::path& storeFile, bool show);

} // namespace plenquor
