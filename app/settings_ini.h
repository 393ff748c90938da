#pragma once
// TSettingsIni: the in-memory INI document behind settings.ini (and any other
// store of the same kind), read and written whole.
//
// File format as read: UTF-8, a leading byte-order mark skipped, lines ending
// in CR LF, LF or CR. Every line is trimmed of blanks; empty lines are
// dropped. "[name]" starts a section; in a section "key=value" is an entry
// (blanks around "=" removed) and any other line is kept as it stands. Lines
// before the first section are kept too. Sections that appear twice are
// merged into the first. Section and key names match without regard to case;
// of two entries with the same key the first counts.
//
// File format as written: UTF-8 with a byte-order mark, CR LF line ends; the
// lines before the first section, then for each section its header line, one
// line per entry in the order read (new keys appended), and an empty line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plenquor {

// The value of an integer setting as the reader sees it: decimal with an
// optional sign, or hexadecimal after "$" or "0x" (any case), blanks around
// it ignored. Hexadecimal values up to FFFFFFFF are taken as 32 bits, so
// "$FFFFFFFF" is -1. Anything else, an out-of-range decimal included, is not
// a number.
std::optional<std::int32_t> ParseIniInteger(std::u16string_view text);

// The most a settings file may hold: a few hundred bytes is what the
// program writes, so anything past this is not its own.
inline constexpr std::uint64_t kMaxSettingsFileBytes = 1024 * 1024;

class TSettingsIni {
public:
    // An empty document over the file; nothing is read or written.
    explicit TSettingsIni(std::filesystem::path fileName);

    // Reads the file. A missing file gives an empty document. A file the
    // store does not take (a symbolic link, which it never made, or a file
    // larger than kMaxSettingsFileBytes) is left as it is: the document is
    // empty, never writes the file, and Refusal() says why. Throws
    // FileError when the file cannot be read and DecodingError when it is
    // not valid UTF-8; both name the file.
    static TSettingsIni Load(const std::filesystem::path& fileName);

    // Builds the document from the bytes of a file. Throws DecodingError
    // naming the file when they are not valid UTF-8.
    static TSettingsIni Parse(const std::filesystem::path& fileName, std::string_view bytes);

    const std::filesystem::path& FileName() const { return FFileName; }

    // Why the file was not taken (a sentence naming it), or nothing.
    const std::optional<std::string>& Refusal() const { return FRefusal; }

    // The value of the key, or the default when the section or key is
    // missing. A key with an empty value gives the empty text.
    std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view defaultValue) const;

    // The value of the key as an integer (see ParseIniInteger), or the
    // default when it is missing or not a number. Never writes the default.
    std::int32_t ReadInteger(std::u16string_view section, std::u16string_view key,
                             std::int32_t defaultValue) const;

    // Sets the value in memory: an existing key keeps its place (and takes
    // the spelling given here), a new key is appended to its section, a new
    // section to the document. Line breaks in the texts become spaces, as
    // the file cannot hold them. Names must not contain "=".
    void WriteString(std::u16string_view section, std::u16string_view key,
                     std::u16string_view value);
    void WriteInteger(std::u16string_view section, std::u16string_view key,
                      std::int32_t value);

    // Writes the whole document to the file, atomically (see
    // WriteFileAtomically), never through a symbolic link; a refused file
    // (see Load) is not written. Throws FileError naming the file on
    // failure; the document in memory keeps its values.
    void UpdateFile() const;

    // The bytes that UpdateFile writes.
    std::string ToBytes() const;

private:
    struct Line {
        std::u16string key;    // the whole line when it holds no "="
        std::u16string value;
        bool isEntry;
    };
    struct Section {
        std::u16string name;
        std::vector<Line> lines;
    };

    const Line* FindEntry(std::u16string_view section, std::u16string_view key) const;
    Section& SectionFor(std::u16string_view name);

    std::filesystem::path FFileName;
    std::optional<std::string> FRefusal;
    std::vector<std::u16string> FPreamble;
    std::vector<Section> FSections;
    std::unordered_map<std::u16string, size_t> FSectionIndex;  // folded name -> index
};

} // namespace plenquor
