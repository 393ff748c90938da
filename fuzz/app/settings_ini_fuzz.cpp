// Fuzzes the settings.ini reader and writer with arbitrary file bytes.
// Properties: only invalid UTF-8 is refused; the written form is UTF-8 with
// a byte-order mark and CR LF line ends; reading what was written gives the
// same document (same bytes, same values); a write changes only its key;
// integer reads agree with an independent reference parser.
#include "app/settings_ini.h"
#include "app/settings_keys.h"
#include "app/text_util.h"
#include "core/errors.h"
#include "core/utf.h"
#include "fuzz/fuzz_check.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace plenquor;

// Reference integer reader over UTF-8, built on std::from_chars.
std::optional<std::int32_t> ReferenceInteger(std::u16string_view value) {
    std::string s = ToUtf8(value);
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.erase(0, 1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) { negative = s[0] == '-'; s.erase(0, 1); }
    int base = 10;
    if (!s.empty() && s[0] == '$') { base = 16; s.erase(0, 1); }
    else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) { base = 16; s.erase(0, 2); }
    if (s.empty() || s[0] == '+' || s[0] == '-') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (magnitude > limit) return std::nullopt;
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

bool HasOnlyCrLfLineEnds(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    }
    return true;
}

// Names worth asking for: the program's keys and every "name=" / "[name]" of the input.
std::vector<std::u16string> CandidateNames(std::u16string_view text) {
    std::vector<std::u16string> names = {u"Settings", u"", u"x"};
    for (const auto& s : kIntegerSettings) names.emplace_back(s.key);
    for (const auto& s : kTextSettings) names.emplace_back(s.key);
    size_t start = 0;
    while (start < text.size() && names.size() < 24) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) end = text.size();
        const std::u16string_view line = text.substr(start, end - start);
        const size_t cut = line.find_first_of(u"=]");
        names.emplace_back(line.substr(line.starts_with(u'[') ? 1 : 0, cut == std::u16string_view::npos ? line.size() : cut));
        start = end + 1;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string_view body = bytes;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);

    // The whole input as one integer text.
    const std::u16string as_text = FromUtf8(bytes);
    fuzz::Require(ParseIniInteger(as_text) == ReferenceInteger(as_text));

    std::optional<TSettingsIni> ini;
    try {
        ini.emplace(TSettingsIni::Parse("settings.ini", bytes));
    } catch (const DecodingError&) {
        fuzz::Require(!IsValidUtf8(body));
        return 0;
    }
    fuzz::Require(IsValidUtf8(body));

    const std::string written = ini->ToBytes();
    fuzz::Require(written.substr(0, 3) == "\xEF\xBB\xBF");
    fuzz::Require(IsValidUtf8(std::string_view(written).substr(3)));
    fuzz::Require(HasOnlyCrLfLineEnds(written));
    fuzz::Require(written.size() <= 3 + 2 * bytes.size() + 4);  // at most "\r\n" added per line

    const TSettingsIni reread = TSettingsIni::Parse("settings.ini", written);
    fuzz::Require(reread.ToBytes() == written);

    const auto names = CandidateNames(FromUtf8(body));
    for (const auto& section : names) {
        for (const auto& key : names) {
            const std::u16string value = ini->ReadString(section, key, u"\uFFFF");
            fuzz::Require(reread.ReadString(section, key, u"\uFFFF") == value);
            const std::int32_t number = ini->ReadInteger(section, key, -77);
            if (value == u"\uFFFF") {
                fuzz::Require(number == -77);
            } else {
                fuzz::Require(number == ReferenceInteger(value).value_or(-77));
            }
        }
    }

    // A write changes its own key and nothing else, in memory and on re-reading.
    TSettingsIni changed = *ini;
    changed.WriteInteger(u"Settings", u"Width", 1234);
    changed.WriteString(u"Settings", u"OutputFilename", as_text.substr(0, 40));
    const TSettingsIni changed_reread = TSettingsIni::Parse("settings.ini", changed.ToBytes());
    fuzz::Require(changed_reread.ReadInteger(u"Settings", u"Width", 0) == 1234);
    for (const auto& section : names) {
        for (const auto& key : names) {
            const bool own = SameText(section, u"Settings") &&
                             (SameText(key, u"Width") || SameText(key, u"OutputFilename"));
            if (own) continue;
            fuzz::Require(changed_reread.ReadString(section, key, u"\uFFFF") == ini->ReadString(section, key, u"\uFFFF"));
        }
    }
    return 0;
}
