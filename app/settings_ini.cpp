#include "app/settings_ini.h"

#include "app/text_util.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/lines.h"
#include "core/text.h"
#include "core/utf.h"

namespace plenquor {
namespace {

std::u16string WithoutLineBreaks(std::u16string_view text) {
    std::u16string out(text);
    for (auto& u : out) {
        if (u == u'\r' || u == u'\n') u = u' ';
    }
    return out;
}

void AppendLine(std::string& out, std::u16string_view line) {
    out += ToUtf8(line);
    out += "\r\n";
}

} // namespace

std::optional<std::int32_t> ParseIniInteger(std::u16string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text.remove_prefix(1);
    }
    bool hex = false;
    if (!text.empty() && text[0] == u'$') {
        hex = true;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        hex = true;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;

    // Accumulate the magnitude; stop at the first value beyond 32 bits.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    for (const char16_t u : text) {
        const int digit = hex ? HexDigitValue(u) : (u >= u'0' && u <= u'9' ? u - u'0' : -1);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned>(digit);
        if (magnitude > limit) return std::nullopt;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

TSettingsIni::TSettingsIni(std::filesystem::path file_name) : file_name_(std::move(file_name)) {}

TSettingsIni TSettingsIni::Load(const std::filesystem::path& file_name) {
    const auto bytes = ReadFileIfExists(file_name);
    if (!bytes) return TSettingsIni(file_name);
    return Parse(file_name, *bytes);
}

TSettingsIni TSettingsIni::Parse(const std::filesystem::path& file_name, std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (!IsValidUtf8(bytes)) {
        throw DecodingError("The settings file \"" + file_name.string() + "\" is not valid UTF-8.");
    }
    TSettingsIni ini(file_name);
    Section* current = nullptr;
    for (const auto& raw : SplitLines(FromUtf8(bytes))) {
        const std::u16string_view line = TrimBlanks(raw);
        if (line.empty()) continue;
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
            current = &ini.SectionFor(TrimBlanks(line.substr(1, line.size() - 2)));
            continue;
        }
        if (current == nullptr) {
            ini.preamble_.emplace_back(line);
            continue;
        }
        const size_t eq = line.find(u'=');
        if (eq == std::u16string_view::npos) {
            current->lines.push_back({std::u16string(line), {}, false});
        } else {
            current->lines.push_back({std::u16string(TrimBlanks(line.substr(0, eq))),
                                      std::u16string(TrimBlanks(line.substr(eq + 1))), true});
        }
    }
    return ini;
}

const TSettingsIni::Line* TSettingsIni::FindEntry(std::u16string_view section,
                                                  std::u16string_view key) const {
    const auto it = section_index_.find(FoldCase(section));
    if (it == section_index_.end()) return nullptr;
    for (const auto& line : sections_[it->second].lines) {
        if (line.is_entry && SameText(line.key, key)) return &line;
    }
    return nullptr;
}

TSettingsIni::Section& TSettingsIni::SectionFor(std::u16string_view name) {
    const auto [it, added] = section_index_.emplace(FoldCase(name), sections_.size());
    if (added) sections_.push_back({std::u16string(name), {}});
    return sections_[it->second];
}

std::u16string TSettingsIni::ReadString(std::u16string_view section, std::u16string_view key,
                                        std::u16string_view default_value) const {
    const Line* entry = FindEntry(section, key);
    return std::u16string(entry ? std::u16string_view(entry->value) : default_value);
}

std::int32_t TSettingsIni::ReadInteger(std::u16string_view section, std::u16string_view key,
                                       std::int32_t default_value) const {
    const Line* entry = FindEntry(section, key);
    if (entry == nullptr) return default_value;
    return ParseIniInteger(entry->value).value_or(default_value);
}

void TSettingsIni::WriteString(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value) {
    const std::u16string clean_section = WithoutLineBreaks(section);
    const std::u16string clean_key = WithoutLineBreaks(key);
    Section& target = SectionFor(clean_section);
    for (auto& line : target.lines) {
        if (line.is_entry && SameText(line.key, clean_key)) {
            line.key = clean_key;
            line.value = WithoutLineBreaks(value);
            return;
        }
    }
    target.lines.push_back({clean_key, WithoutLineBreaks(value), true});
}

void TSettingsIni::WriteInteger(std::u16string_view section, std::u16string_view key,
                                std::int32_t value) {
    WriteString(section, key, DecimalText(value));
}

std::string TSettingsIni::ToBytes() const {
    std::string out = "\xEF\xBB\xBF";
    for (const auto& line : preamble_) AppendLine(out, line);
    for (const auto& section : sections_) {
        AppendLine(out, u"[" + section.name + u"]");
        for (const auto& line : section.lines) {
            AppendLine(out, line.is_entry ? line.key + u"=" + line.value : line.key);
        }
        out += "\r\n";
    }
    return out;
}

void TSettingsIni::UpdateFile() const {
    WriteFileAtomically(file_name_, ToBytes());
}

} // namespace plenquor
