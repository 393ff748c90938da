/*
 * Reads, edits and writes an INI settings file as UTF-8 with a byte-order mark and CRLF line ends.
 * Load reads the file, and Parse splits it into the text before any section and then the sections
 * in first-seen order, each a list of key=value entries and other lines. Section and key lookups
 * ignore case. The Read and Write methods work on this copy in memory, and nothing reaches disk
 * until UpdateFile, which does nothing when Load was refused.
 */
#include "app/settings_ini.h"

#include "app/text_util.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/lines.h"
#include "core/text.h"
#include "core/utf.h"

namespace plenquor {
namespace {

// A CR or LF written into a key or value would split it into lines that the next Parse reads as
// new entries or sections, so each becomes a blank.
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
    // A sign may come before the hex marker, so "-$10" gives -16.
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
    // Negating in unsigned arithmetic wraps, so "-2147483648" becomes 0x80000000, the lowest
    // int32.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

TSettingsIni::TSettingsIni(std::filesystem::path fileName) : FFileName(std::move(fileName)) {}

TSettingsIni TSettingsIni::Load(const std::filesystem::path& fileName) {
    std::optional<std::string> bytes;
    try {
        // A missing file gives no bytes and an empty settings object; a refused file gives an
        // object that records why and is never written.
        bytes = ReadFileIfExists(fileName, {kMaxSettingsFileBytes, false});
    } catch (const FileRefusedError& refusal) {
        TSettingsIni refused(fileName);
        refused.FRefusal = refusal.what();
        return refused;
    }
    if (!bytes) return TSettingsIni(fileName);
    return Parse(fileName, *bytes);
}

TSettingsIni TSettingsIni::Parse(const std::filesystem::path& fileName, std::string_view bytes) {
    // A leading byte-order mark is dropped; invalid UTF-8 throws rather than giving a partial
    // result.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (!IsValidUtf8(bytes)) {
        throw DecodingError("The settings file \"" + fileName.string() + "\" is not valid UTF-8.");
    }
    TSettingsIni ini(fileName);
    Section* current = nullptr;
    for (const auto& raw : SplitLines(FromUtf8(bytes))) {
        const std::u16string_view line = TrimBlanks(raw);
        if (line.empty()) continue;
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
            // A section named twice, in any case, continues the first one, whose spelling is kept.
            current = &ini.SectionFor(TrimBlanks(line.substr(1, line.size() - 2)));
            continue;
        }
        if (current == nullptr) {
            // Lines before the first section are kept trimmed, so that ToBytes writes them back in
            // front.
            ini.FPreamble.emplace_back(line);
            continue;
        }
        const size_t eq = line.find(u'=');
        if (eq == std::u16string_view::npos) {
            // A line without '=' stays as plain text, so writing the file back keeps it.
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
    const auto it = FSectionIndex.find(FoldCase(section));
    if (it == FSectionIndex.end()) return nullptr;
    for (const auto& line : FSections[it->second].lines) {
        // Only the first entry with that key counts, compared without case.
        if (line.isEntry && SameText(line.key, key)) return &line;
    }
    return nullptr;
}

TSettingsIni::Section& TSettingsIni::SectionFor(std::u16string_view name) {
    // The new index is the current section count, and it is used only when the folded name is new.
    const auto [it, added] = FSectionIndex.emplace(FoldCase(name), FSections.size());
    if (added) FSections.push_back({std::u16string(name), {}});
    return FSections[it->second];
}

std::u16string TSettingsIni::ReadString(std::u16string_view section, std::u16string_view key,
                                        std::u16string_view defaultValue) const {
    const Line* entry = FindEntry(section, key);
    return std::u16string(entry ? std::u16string_view(entry->value) : defaultValue);
}

std::int32_t TSettingsIni::ReadInteger(std::u16string_view section, std::u16string_view key,
                                       std::int32_t defaultValue) const {
    const Line* entry = FindEntry(section, key);
    if (entry == nullptr) return defaultValue;
    // A value that does not parse, such as "abc", also gives the default.
    return ParseIniInteger(entry->value).value_or(defaultValue);
}

void TSettingsIni::WriteString(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value) {
    const std::u16string cleanSection = WithoutLineBreaks(section);
    const std::u16string cleanKey = WithoutLineBreaks(key);
    Section& target = SectionFor(cleanSection);
    for (auto& line : target.lines) {
        // An existing entry keeps its place but takes the new spelling of the key; otherwise the
        // entry goes at the end of the section, which SectionFor creates if needed.
        if (line.isEntry && SameText(line.key, cleanKey)) {
            line.key = cleanKey;
            line.value = WithoutLineBreaks(value);
            return;
        }
    }
    target.lines.push_back({cleanKey, WithoutLineBreaks(value), true});
}

void TSettingsIni::WriteInteger(std::u16string_view section, std::u16string_view key,
                                std::int32_t value) {
    WriteString(section, key, DecimalText(value));
}

std::string TSettingsIni::ToBytes() const {
    std::string out = "\xEF\xBB\xBF";
    for (const auto& line : FPreamble) AppendLine(out, line);
    for (const auto& section : FSections) {
        AppendLine(out, u"[" + section.name + u"]");
        for (const auto& line : section.lines) {
            AppendLine(out, line.isEntry ? line.key + u"=" + line.value : line.key);
        }
        out += "\r\n";
    }
    return out;
}

void TSettingsIni::UpdateFile() const {
    if (FRefusal) return;
    WriteFileAtomically(FFileName, ToBytes(), TLinkAtPath::kRefuse);
}

} // namespace plenquor
