/*
 * Gathers the machine facts sent with an update check. These are an operating-system text built
 * from os-release and uname, an identifier derived from the machine id for this program's
 * application id, and a date in the user's locale format. Each function stands alone and answers a
 * fallback rather than raising.
 */
#include "web/system_facts.h"

#include "core/utf.h"

#include <systemd/sd-id128.h>
#include <sys/utsname.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <locale.h>
#include <string_view>

namespace plenquor {
namespace {

// The program's own application identifier: the machine identifier sent is
// derived from it, so no other program can match it to the machine's.
constexpr sd_id128_t kApplicationId =
    SD_ID128_MAKE(7c, 2e, 91, 4a, 0d, 53, 4f, 86, b1, 6e, 38, c5, 9a, f2, 04, 1d);

// PRETTY_NAME of os-release (NAME when it lacks one), without quotes.
std::string OperatingSystemName() {
    std::string name;
    // The files are read in order. The second is tried only when the first gave no name, including
    // when it could not be opened, since a stream that fails to open yields no lines.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            for (const std::string_view key : {"PRETTY_NAME=", "NAME="}) {
                if (!line.starts_with(key)) continue;
                std::string value = line.substr(key.size());
                // Only matching outer quotes are removed: "Ubuntu 22.04" becomes Ubuntu 22.04.
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                    value = value.substr(1, value.size() - 2);
                }
                // PRETTY_NAME overrides a NAME seen earlier or later in the file; NAME only fills
                // an empty name.
                if (key == "PRETTY_NAME=" || name.empty()) name = value;
            }
        }
        if (!name.empty()) return name;
    }
    return {};
}

} // namespace

std::u16string OperatingSystemDescription() {
    utsname system{};
    // Without uname there is no release or machine to report, so a fixed name is answered.
    if (uname(&system) != 0) return u"Linux";
    std::string name = OperatingSystemName();
    if (name.empty()) name = system.sysname;
    int major = 0, minor = 0, build = 0;
    // "6.5.0-21-generic" gives 6, 5 and 0; any number sscanf cannot read stays 0.
    std::sscanf(system.release, "%d.%d.%d", &major, &minor, &build);
    // Any machine name containing "64", such as x86_64 or aarch64, counts as 64-bit; i686 counts
    // as 32-bit.
    const bool wide = std::string_view(system.machine).find("64") != std::string_view::npos;
    char text[512];
    std::snprintf(text, sizeof text, "%s (Version %d.%d, Build %d, %s)", name.c_str(), major, minor, build,
                  wide ? "64-bit Edition" : "32-bit Edition");
    return FromUtf8(text);
}

std::u16string ReadMachineGuid() {
    sd_id128_t id{};
    // A negative result is an error, such as there being no machine id, and gives an empty
    // identifier.
    if (sd_id128_get_machine_app_specific(kApplicationId, &id) < 0) return {};
    // Room for 32 hex digits, 4 dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  id.bytes[0], id.bytes[1], id.bytes[2], id.bytes[3], id.bytes[4], id.bytes[5], id.bytes[6],
                  id.bytes[7], id.bytes[8], id.bytes[9], id.bytes[10], id.bytes[11], id.bytes[12], id.bytes[13],
                  id.bytes[14], id.bytes[15]);
    return FromUtf8(text);
}

std::u16string ShortDateText(std::time_t moment) {
    // The user's date format as it was when the program started.
    static const locale_t userTime = [] {
        // "" takes the time and character settings from the environment, read once on the first
        // call; if that fails, the C locale is tried.
        locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
        return locale != static_cast<locale_t>(0) ? locale : newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }();
    std::tm local{};
    localtime_r(&moment, &local);
    char text[128] = "";
    // Falls back to the global locale when no locale object exists or when the text did not fit.
    if (userTime == static_cast<locale_t>(0) || strftime_l(text, sizeof text, "%x", &local, userTime) == 0) {
        std::strftime(text, sizeof text, "%x", &local);
    }
    return FromUtf8(text);
}

} // namespace plenquor
