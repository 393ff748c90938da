#include "web/update_answer.h"

#include "core/text.h"
#include "core/utf.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace plenquor {

std::u16string ExtractTag(std::u16string_view line, std::u16string_view name) {
    std::u16string lowerName(name);
    for (char16_t& c : lowerName) c = AsciiLower(c);
    const std::u16string open = u"<" + lowerName + u">";
    const std::u16string close = u"</" + lowerName + u">";
    if (line.size() < open.size() + close.size() || !line.starts_with(open) || !line.ends_with(close)) return {};
    return std::u16string(line.substr(open.size(), line.size() - open.size() - close.size()));
}

bool OffersOtherVersion(std::u16string_view serverVersion, std::u16string_view appVersion) {
    if (serverVersion == appVersion) return false;
    std::string digits;
    for (const char16_t c : serverVersion) {
        if (c == u'.') continue;
        if (c > 0x7F) return false;
        digits += static_cast<char>(c);
    }
    // A whole number in the range of a 32-bit integer, with an optional sign.
    std::string_view number = digits;
    const bool negative = number.starts_with('-');
    if (negative || number.starts_with('+')) number.remove_prefix(1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() && value <= (negative ? 2147483648ULL : 2147483647ULL);
}

std::string LinkAddress(std::u16string_view downloadUrl, const std::string& homePage) {
    if (StartsWithIgnoringAsciiCase(downloadUrl, u"https://") || StartsWithIgnoringAsciiCase(downloadUrl, u"http://")) {
        return ToUtf8(downloadUrl);
    }
    return homePage;
}

} // namespace plenquor
