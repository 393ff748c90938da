#pragma once
// The platform services that the headless core needs from this system:
// the program's folder, the application-data folder and the user's
// interface language.
#include "core/executable_file.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace plenquor {

// The user's application-data folder: $XDG_CONFIG_HOME when it is set to an
// absolute path, otherwise ~/.config, with the home folder from $HOME or,
// when that is unset, from the user database.
std::filesystem::path ApplicationDataFolder();

// The same, from given values of $XDG_CONFIG_HOME and $HOME (null when unset).
std::filesystem::path ApplicationDataFolder(const char* xdgConfigHome, const char* home);

// The Windows language identifier (such as 1031 for de-DE) of a POSIX locale
// name such as "de_DE.UTF-8", "de_AT@euro" or "de-CH": the codeset is
// ignored; a territory that the table lacks falls back to the language's
// main identifier. "C", "POSIX" and the empty name give 1033 (en-US), as
// Windows reports when nothing else is set; a language the table lacks gives
// 0 (LANG_NEUTRAL), which no line of "LanguageCodes.csv" names.
std::uint16_t LanguageIdFromLocale(std::string_view locale);

// The identifier of the user's interface language, from the first of
// $LC_ALL, $LC_MESSAGES and $LANG that is set and not empty.
std::uint16_t UserUiLanguageId();

// The parts of a POSIX locale name language[_territory][.codeset][@modifier]
// ("-" also separates the territory), as they stand.
struct TLocaleParts {
    std::string_view language;
    std::string_view territory;
    std::string_view modifier;  // with its "@"
    bool hasTerritory = false;
};
TLocaleParts SplitLocaleName(std::string_view locale);

// The locale as language and country codes joined by "-" (de_DE.UTF-8
// gives de-DE); "xx" when it names no language and country.
std::u16string LocaleNameOf(std::string_view posixLocale);

// The user's locale of formats (LocaleNameOf the first of $LC_ALL,
// $LC_TIME and $LANG), "xx" when none is set.
std::u16string UserLocaleName();

// Creates the named mutex of the program ("ZANTIV_Plenquor") as a POSIX
// named semaphore and holds it until the process ends. Whether it existed
// before is not examined, so several instances may run; failures are
// ignored.
void HoldNamedMutex(std::string_view name);

// Whether a window can be shown, from the values of $DISPLAY,
// $WAYLAND_DISPLAY and $QT_QPA_PLATFORM (null when unset). A Qt platform
// named outright decides: "offscreen" and "minimal" show nothing, any other
// shows a screen. Without one, an X or Wayland display that is set does.
bool HasDisplay(const char* display, const char* waylandDisplay, const char* qtPlatform);

// The same, from this process's environment.
bool HasDisplay();

// Whether the Qt platform of that name ("xcb", "offscreen:size=...") shows
// windows on a screen: "offscreen" and "minimal" do not.
bool IsScreenPlatform(std::string_view qtPlatform);

} // namespace plenquor
