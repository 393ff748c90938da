/*
 * Runs one update check against an INI store. CheckNow loads the store, counts the run and saves
 * it before anything is sent, applies the daily request limit, posts the check fields and stores
 * the service's answer. Between runs the store keeps HowMany, InstalledVersion, LastUpdateCheck,
 * LastUpdateCheckCount, CurrentVersion, a scrambled CurrentURL and ShowUpdate. StoreShowUpdate
 * writes ShowUpdate alone.
 */
#include "web/update_check.h"

#include "app/settings_ini.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/text.h"
#include "web/update_answer.h"
#include "web/url_scramble.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace plenquor {
namespace {

constexpr std::u16string_view kSection = u"Settings";

// The store as the check finds it; a file that cannot be read counts as
// empty, and the check goes on without it.
struct TOpenedStore {
    TSettingsIni ini;
    bool failed = false;
};

TOpenedStore OpenStore(const std::filesystem::path& file) {
    try {
        // A load that raises an Error gives an empty store for the same file, marked failed, so
        // later writes still go to that file.
        return {TSettingsIni::Load(file), false};
    } catch (const Error&) {
        return {TSettingsIni(file), true};
    }
}

// Writes the store, making its folders first. Throws FileError.
void WriteStore(const TSettingsIni& store) {
    // The store's folders may not exist yet, as on a first run.
    MakeFolders(store.FileName().parent_path());
    store.UpdateFile();
}

// WriteStore; true when that worked.
bool SaveStore(const TSettingsIni& store) {
    try {
        WriteStore(store);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::filesystem::path UpdateStoreFile(const std::filesystem::path& applicationDataFolder,
                                      std::u16string_view company, std::u16string_view product) {
    return applicationDataFolder / std::filesystem::path(company) / std::filesystem::path(product) / "UpdateStore.ini";
}

TFormFields CheckFields(const TUpdateCheckSetup& setup, int howMany) {
    TFormFields fields = ServiceRequestFields(u"check", setup.appTitle, setup.appVersion);
    fields.push_back({"os", setup.osDescription});
    fields.push_back({"local", setup.localeName});
    fields.push_back({"guid", setup.machineGuid});
    fields.push_back({"howmany", DecimalText(howMany)});
    return fields;
}

TUpdateCheckResult CheckNow(const TUpdateCheckSetup& setup) {
    TUpdateCheckResult result;
    TOpenedStore opened = OpenStore(setup.storeFile);
    TSettingsIni& store = opened.ini;
    bool failed = opened.failed;

    const std::u16string previousDate = store.ReadString(kSection, u"LastUpdateCheck", u"");
    const int previousCount = store.ReadInteger(kSection, u"LastUpdateCheckCount", 0);
    const std::u16string installedVersion = store.ReadString(kSection, u"InstalledVersion", u"");

    // This run is counted before anything is sent.
    int howMany = installedVersion == setup.appVersion ? std::max(store.ReadInteger(kSection, u"HowMany", 0), 0) : 0;
    // A run of a different version restarts the count at 1, while the same version with a stored
    // HowMany of 4 sends 5. The cap keeps the increment from overflowing.
    if (howMany < INT32_MAX) ++howMany;
    store.WriteInteger(kSection, u"HowMany", howMany);
    store.WriteString(kSection, u"InstalledVersion", setup.appVersion);
    // A failed save marks the result failed, which later keeps the answer from being stored or
    // shown.
    if (!SaveStore(store)) failed = true;
    result.failed = failed;

    // Until an answer arrives, the result carries the address that an earlier run stored.
    result.downloadUrl = UnscrambleText(store.ReadString(kSection, u"CurrentURL", u""));
    result.showUpdate = store.ReadInteger(kSection, u"ShowUpdate", 1) != 0;
    if (!result.showUpdate) return result;
    // The dates are compared as text, so a sixth run on the same day, with a count of 5, sends
    // nothing.
    if (previousDate == setup.today && previousCount >= kUpdateChecksPerDay) return result;

    // Two checks earlier today give 3, and a different stored date starts again at 1.
    const int count = previousDate == setup.today ? previousCount + 1 : 1;
    store.WriteString(kSection, u"LastUpdateCheck", setup.today);
    store.WriteInteger(kSection, u"LastUpdateCheckCount", count);
    SaveStore(store);  // a count that cannot be kept only allows another check

    result.requestSent = true;
    std::optional<TUpdateOffer> offer;
    try {
        // A WebError leaves offer empty, and so does an answer that ReadUpdateAnswer rejects.
        offer = ReadUpdateAnswer(PostToService(setup.checkAddress, CheckFields(setup, howMany),
                                               {.timeoutMs = kUpdateCheckTimeoutMs,
                                                .cancelled = setup.cancelled,
                                                .certificateAuthorities = setup.certificateAuthorities}));
    } catch (const WebError&) {
    }
    // Only the service's own answer replaces what an earlier one stored.
    if (!offer || failed) {
        // A store that could not be read or saved also ends here, so nothing from this answer is
        // written to it.
        result.failed = true;
        return result;
    }
    result.serverVersion = offer->version;
    result.downloadUrl = offer->downloadUrl;
    store.WriteString(kSection, u"CurrentVersion", result.serverVersion);
    store.WriteString(kSection, u"CurrentURL", ScrambleText(result.downloadUrl));
    SaveStore(store);

    // With kUpdatePopupsPerDay at 3, the fourth and fifth checks of a day still store the answer
    // but show no popup.
    result.updateAvailable = IsNewerVersion(result.serverVersion, setup.appVersion) && count <= kUpdatePopupsPerDay;
    return result;
}

void StoreShowUpdate(const std::filesystem::path& storeFile, bool show) {
    // Errors from loading are not caught here, unlike in OpenStore.
    TSettingsIni store = TSettingsIni::Load(storeFile);
    store.WriteInteger(kSection, u"ShowUpdate", show ? 1 : 0);
    WriteStore(store);
}

} // namespace plenquor
