#pragma once
// Reading the update service's answer and deciding whether it offers a
// newer version.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The value of a line that is exactly "<name>value</name>" (the name in
// lower case, nothing around the element), or empty.
std::u16string ExtractTag(std::u16string_view line, std::u16string_view name);

// A version text's numbers, or nothing when the text is not dotted decimal
// numbers: empty, a sign, a letter or a blank, an empty part ("1..2", "1."),
// a part of more than 9 digits or more than 8 parts.
std::optional<std::vector<std::uint32_t>> VersionNumbers(std::u16string_view text);

// True only when serverVersion is strictly newer than appVersion, compared
// number by number with missing numbers as 0 ("1.10" is newer than "1.9",
// "1.0.0" is the same as "1.0"). False when either is not a version.
bool IsNewerVersion(std::u16string_view serverVersion, std::u16string_view appVersion);

struct TUpdateOffer {
    std::u16string version;      // a valid version
    std::u16string downloadUrl;  // as the service gave it, possibly empty
};

// The service's answer when it is one: line 1 "<version>…</version>" with a
// valid version, line 2 "<url>…</url>"; further lines are not ours. Nothing
// for anything else (an "ERROR" text, a captive portal's page, a cut-off
// answer), so that such an answer never replaces what an earlier one stored.
std::optional<TUpdateOffer> ReadUpdateAnswer(std::u16string_view answer);

// The address the popup's link opens: the download address when it is an
// http or https URL, otherwise the maker's home page. An address from the
// network must never open a local file or run a script.
std::string LinkAddress(std::u16string_view downloadUrl, const std::string& homePage);

} // namespace plenquor
