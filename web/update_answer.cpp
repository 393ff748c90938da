/*
 * Parses the update service's two-line answer and compares dotted version numbers.
 * ReadUpdateAnswer splits the answer into lines, pulls the values out with ExtractTag and
 * validates the version with VersionNumbers. IsNewerVersion and LinkAddress then judge what was
 * read.
 */
#include "web/update_answer.h"

#include "core/lines.h"
#include "core/text.h"
#include "core/utf.h"

#include <algorithm>

namespace plenquor {
namespace {

// 999999999 is the largest 9-digit part and stays below 2^32, so the accumulation below cannot
// overflow.
constexpr std::size_t kMaxVersionDigits = 9;  // every part fits 32 bits
constexpr std::size_t kMaxVersionParts = 8;

} // namespace

std::u16string ExtractTag(std::u16string_view line, std::u16string_view name) {
    std::u16string lowerName(name);
    // Only the tag name is lowered; the line itself must already use lower case.
    for (char16_t& c : lowerName) c = AsciiLower(c);
    const std::u16string open = u"<" + lowerName + u">";
    const std::u16string close = u"</" + lowerName + u">";
    // The length test keeps the substring length from going negative when the opening and closing
    // tags would overlap.
    if (line.size() < open.size() + close.size() || !line.starts_with(open) || !line.ends_with(close)) return {};
    return std::u16string(line.substr(open.size(), line.size() - open.size() - close.size()));
}

std::optional<std::vector<std::uint32_t>> VersionNumbers(std::u16string_view text) {
    std::vector<std::uint32_t> numbers;
    std::size_t start = 0;
    while (true) {
        // The last part runs to the end of the text, as if a dot followed it.
        const std::size_t dot = std::min(text.find(u'.', start), text.size());
        const std::u16string_view part = text.substr(start, dot - start);
        // "1." fails here on its empty second part, and a ninth part fails because eight numbers
        // are already held.
        if (part.empty() || part.size() > kMaxVersionDigits || numbers.size() == kMaxVersionParts) return std::nullopt;
        std::uint32_t number = 0;
        for (const char16_t c : part) {
            if (c < u'0' || c > u'9') return std::nullopt;
            number = number * 10 + (c - u'0');
        }
        numbers.push_back(number);
        if (dot == text.size()) return numbers;
        start = dot + 1;
    }
}

bool IsNewerVersion(std::u16string_view serverVersion, std::u16string_view appVersion) {
    const auto server = VersionNumbers(serverVersion);
    const auto running = VersionNumbers(appVersion);
    if (!server || !running) return false;
    // "1.10" against "1.9": 1 equals 1, then 10 > 9, so it is newer. "1.0.0" against "1.0" pads
    // the shorter one with 0 and ends equal, so the answer is false.
    const std::size_t parts = std::max(server->size(), running->size());
    for (std::size_t i = 0; i < parts; ++i) {
        const std::uint32_t offered = i < server->size() ? (*server)[i] : 0;
        const std::uint32_t current = i < running->size() ? (*running)[i] : 0;
        if (offered != current) return offered > current;
    }
    return false;
}

std::optional<TUpdateOffer> ReadUpdateAnswer(std::u16string_view answer) {
    const std::vector<std::u16string> lines = SplitLines(answer);
    if (lines.size() < 2) return std::nullopt;
    // Lines past the second are ignored, and a line that does not match its tag gives an empty
    // value.
    TUpdateOffer offer{ExtractTag(lines[0], u"version"), ExtractTag(lines[1], u"url")};
    if (!VersionNumbers(offer.version)) return std::nullopt;
    // An empty value is a fine address ("none"); a line that is no element is not.
    if (offer.downloadUrl.empty() && lines[1] != u"<url></url>") return std::nullopt;
    return offer;
}

std::string LinkAddress(std::u16string_view downloadUrl, const std::string& homePage) {
    if (StartsWithIgnoringAsciiCase(downloadUrl, u"https://") || StartsWithIgnoringAsciiCase(downloadUrl, u"http://")) {
        return ToUtf8(downloadUrl);
    }
    return homePage;
}

} // namespace plenquor
