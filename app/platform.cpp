/*
 * Answers questions about the host system from environment variables and the user database: where
 * settings live, which Windows language identifier and locale name match the user's POSIX locale,
 * and whether a window can be shown. Locale names pass through SplitLocaleName first, then either
 * a lookup in kLocaleIds or a check of the codes' shape. The locale variables are chosen as the C
 * library chooses them, with empty values counted as unset. HoldNamedMutex creates a named
 * semaphore and holds it until the process ends.
 */
#include "app/platform.h"

#include "core/text.h"
#include "core/utf.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <semaphore.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// One row of kLocaleIds; LanguageIdFromLocale takes the first row of a language as that language's
// fallback.
struct LocaleId {
    std::string_view language;   // ISO 639 code, lower case
    std::string_view territory;  // ISO 3166 code, upper case; "@modifier" where it matters
    std::uint16_t id;            // Windows language identifier
};

// Windows language identifiers of common locales. The first row of each
// language is its main identifier, used for territories the table lacks.
//   language territory  identifier
constexpr LocaleId kLocaleIds[] = {
    {"ar", "SA", 1025}, {"ar", "EG", 3073},
    {"be", "BY", 1059},
    {"bg", "BG", 1026},
    {"ca", "ES", 1027},
    {"cs", "CZ", 1029},
    {"da", "DK", 1030},
    {"de", "DE", 1031}, {"de", "CH", 2055}, {"de", "AT", 3079}, {"de", "LU", 4103}, {"de", "LI", 5127},
    {"el", "GR", 1032},
    {"en", "US", 1033}, {"en", "GB", 2057}, {"en", "AU", 3081}, {"en", "CA", 4105},
    {"en", "NZ", 5129}, {"en", "IE", 6153}, {"en", "ZA", 7177}, {"en", "IN", 16393},
    {"es", "ES", 3082}, {"es", "MX", 2058}, {"es", "CO", 9226}, {"es", "AR", 11274},
    {"es", "CL", 13322}, {"es", "US", 21514},
    {"et", "EE", 1061},
    {"eu", "ES", 1069},
    {"fa", "IR", 1065},
    {"fi", "FI", 1035},
    {"fr", "FR", 1036}, {"fr", "BE", 2060}, {"fr", "CA", 3084}, {"fr", "CH", 4108}, {"fr", "LU", 5132},
    {"gl", "ES", 1110},
    {"he", "IL", 1037},
    {"hi", "IN", 1081},
    {"hr", "HR", 1050},
    {"hu", "HU", 1038},
    {"id", "ID", 1057},
    {"it", "IT", 1040}, {"it", "CH", 2064},
    {"ja", "JP", 1041},
    {"ko", "KR", 1042},
    {"lt", "LT", 1063},
    {"lv", "LV", 1062},
    {"ms", "MY", 1086},
    {"nb", "NO", 1044}, {"no", "NO", 1044},
    {"nl", "NL", 1043}, {"nl", "BE", 2067},
    {"nn", "NO", 2068},
    {"pl", "PL", 1045},
    {"pt", "BR", 1046}, {"pt", "PT", 2070},
    {"ro", "RO", 1048},
    {"ru", "RU", 1049},
    {"sk", "SK", 1051},
    {"sl", "SI", 1060},
    {"sr", "RS", 10266}, {"sr", "RS@latin", 9242},
    {"sv", "SE", 1053}, {"sv", "FI", 2077},
    {"th", "TH", 1054},
    {"tr", "TR", 1055},
    {"uk", "UA", 1058},
    {"vi", "VN", 1066},
    {"zh", "CN", 2052}, {"zh", "TW", 1028}, {"zh", "HK", 3076}, {"zh", "SG", 4100},
};

constexpr std::uint16_t kEnglishUnitedStates = 1033;
constexpr std::uint16_t kLanguageNeutral = 0;

// Treats a variable set to the empty string like an unset one, so an empty LC_ALL does not hide
// the later variables.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

// The locale of one category as the C library chooses it: $LC_ALL, then the
// category's own variable, then $LANG; null when none is set.
const char* FirstLocaleVariable(const char* category) {
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        if (const char* value = NonEmptyEnv(name)) return value;
    }
    return nullptr;
}

} // namespace

// Tried in order: an absolute XDG value, $HOME/.config, the home folder from the user database,
// and /tmp/.config when none of these gives a folder.
fs::path ApplicationDataFolder(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && *xdgConfigHome != '\0') {
        const fs::path xdg(xdgConfigHome);
        if (xdg.is_absolute()) return xdg;  // relative values are to be ignored
    }
    if (home != nullptr && *home != '\0') return fs::path(home) / ".config";
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return fs::path(entry->pw_dir) / ".config";
    }
    return fs::path("/tmp") / ".config";
}

fs::path ApplicationDataFolder() {
    return ApplicationDataFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

TLocaleParts SplitLocaleName(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    TLocaleParts parts;
    // The modifier is cut off first, so the codeset before it can be dropped without losing it:
    // "sr_RS.UTF-8@latin" gives language sr, territory RS and modifier @latin.
    if (const size_t at = locale.find('@'); at != std::string_view::npos) {
        parts.modifier = locale.substr(at);
        locale = locale.substr(0, at);
    }
    if (const size_t dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);
    // When neither separator is present, npos leaves the whole rest as the language with no
    // territory, as for "C" or "de".
    const size_t separator = locale.find_first_of("_-");
    parts.language = locale.substr(0, separator);
    parts.hasTerritory = separator != std::string_view::npos;
    if (parts.hasTerritory) parts.territory = locale.substr(separator + 1);
    return parts;
}

std::uint16_t LanguageIdFromLocale(std::string_view locale) {
    const TLocaleParts parts = SplitLocaleName(locale);
    if (parts.language.empty() || parts.language == "C" || parts.language == "POSIX") return kEnglishUnitedStates;

    const std::string language = AsciiLowerCase(parts.language);
    const std::string territory = AsciiUpperCase(parts.territory);
    // The modifier keeps its own case, so a row such as RS@latin matches only a lower-case
    // modifier.
    const std::string withModifier = territory + std::string(parts.modifier);

    // The territory with its modifier, then without, then the language alone.
    const LocaleId* byTerritory = nullptr;
    const LocaleId* main = nullptr;
    for (const auto& row : kLocaleIds) {
        if (row.language != language) continue;
        // An exact match ends the search at once; without a modifier, withModifier equals
        // territory, so this is the plain territory match. For "de_AT@euro" no AT@euro row exists,
        // so byTerritory gives 3079; for "de_BE" only main matches and gives 1031.
        if (row.territory == withModifier) return row.id;
        if (byTerritory == nullptr && row.territory == territory) byTerritory = &row;
        if (main == nullptr) main = &row;
    }
    if (byTerritory != nullptr) return byTerritory->id;
    // A language with no row at all, such as "xx_YY", gives 0.
    return main != nullptr ? main->id : kLanguageNeutral;
}

std::uint16_t UserUiLanguageId() {
    const char* locale = FirstLocaleVariable("LC_MESSAGES");
    return locale != nullptr ? LanguageIdFromLocale(locale) : kEnglishUnitedStates;
}

std::u16string LocaleNameOf(std::string_view posixLocale) {
    const TLocaleParts parts = SplitLocaleName(posixLocale);
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    // Territories may be digits, as in es_419, so they accept any letters or digits, while the
    // language must be two or three lower-case letters.
    const auto isAlphanumeric = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto isCode = [](std::string_view code, auto isUnit) {
        return code.size() >= 2 && code.size() <= 3 && std::all_of(code.begin(), code.end(), isUnit);
    };
    // Case is not changed here: "DE_de" fails the lower-case language test and gives xx, as do "C"
    // and "en" without a territory.
    if (!parts.hasTerritory || !isCode(parts.language, isLower) || !isCode(parts.territory, isAlphanumeric)) {
        return u"xx";
    }
    return FromUtf8(std::string(parts.language) + "-" + std::string(parts.territory));
}

std::u16string UserLocaleName() {
    const char* locale = FirstLocaleVariable("LC_TIME");
    return locale != nullptr ? LocaleNameOf(locale) : u"xx";
}

void HoldNamedMutex(std::string_view name) {
    // A POSIX named semaphore takes a name that begins with a slash.
    std::string semaphoreName = "/";
    semaphoreName += name;
    // The handle is deliberately never closed: it is held for the run.
    sem_open(semaphoreName.c_str(), O_CREAT, 0600, 1);
}

bool HasDisplay(const char* display, const char* waylandDisplay, const char* qtPlatform) {
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    // A named Qt platform decides either way, so QT_QPA_PLATFORM=offscreen gives false even when
    // $DISPLAY is set.
    if (set(qtPlatform)) return IsScreenPlatform(qtPlatform);
    return set(display) || set(waylandDisplay);
}

bool IsScreenPlatform(std::string_view qtPlatform) {
    // The platform's name comes before its options ("offscreen:size=...").
    const std::string_view platform = qtPlatform.substr(0, qtPlatform.find(':'));
    return platform != "offscreen" && platform != "minimal";
}

bool HasDisplay() {
    return HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
}

} // namespace plenquor
