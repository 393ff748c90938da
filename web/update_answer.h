#pragma once
// Reading the update service's answer and deciding whether it offers
// another version.
#include <string>
#include <string_view>

namespace plenquor {

// The value of a line that is exactly "<name>value</name>" (the name in
// lower case, nothing around the element), or empty.
std::u16string ExtractTag(std::u16string_view line, std::u16string_view name);

// True when the service's version differs from the running one and reads
// as a whole number once its dots are removed ("2.3.0.0" does, "2.4b" and
// "" do not).
bool OffersOtherVersion(std::u16string_view serverVersion, std::u16string_view appVersion);

// The address the popup's link opens: the download address when it is an
// http or https URL, otherwise the maker's home page. An address from the
// network must never open a local file or run a script.
std::string LinkAddress(std::u16string_view downloadUrl, const std::string& homePage);

} // namespace plenquor
