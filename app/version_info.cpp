#include "app/version_info.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

constexpr size_t kBlockSize = 64 * 1024;
// A record is a few hundred bytes; this bounds what a stray opening line in
// some other file makes us read.
constexpr size_t kMaxRecordSize = 64 * 1024;

constexpr std::string_view kFixedFileVersionField = "FixedFileVersion";

struct TTextField {
    std::string_view name;
    std::u16string TEXEVersionData::*field;
};

constexpr TTextField kTextFields[] = {
    {"CompanyName", &TEXEVersionData::CompanyName},
    {"FileDescription", &TEXEVersionData::FileDescription},
    {"FileVersion", &TEXEVersionData::FileVersion},
    {"InternalName", &TEXEVersionData::InternalName},
    {"LegalCopyright", &TEXEVersionData::LegalCopyright},
    {"LegalTrademarks", &TEXEVersionData::LegalTrademarks},
    {"OriginalFileName", &TEXEVersionData::OriginalFileName},
    {"ProductName", &TEXEVersionData::ProductName},
    {"ProductVersion", &TEXEVersionData::ProductVersion},
    {"Comments", &TEXEVersionData::Comments},
    {"PrivateBuild", &TEXEVersionData::PrivateBuild},
    {"SpecialBuild", &TEXEVersionData::SpecialBuild},
};

[[noreturn]] void ThrowReadError(const fs::path& file, int error) {
    throw FileError("Cannot read the file \"" + file.string() + "\": " + std::strerror(error) + ".", file);
}

// Closes the descriptor when it goes out of scope.
class TOpenFile {
public:
    explicit TOpenFile(const fs::path& file) : FFile(file), FDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (FDescriptor < 0) ThrowReadError(file, errno);
    }
    ~TOpenFile() { ::close(FDescriptor); }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;

    // Appends up to one block to `bytes`; false at the file's end.
    bool ReadBlock(std::string& bytes) {
        const size_t old = bytes.size();
        bytes.resize(old + kBlockSize);
        ssize_t n;
        do {
            n = ::read(FDescriptor, bytes.data() + old, kBlockSize);
        } while (n < 0 && errno == EINTR);
        if (n < 0) ThrowReadError(FFile, errno);
        bytes.resize(old + static_cast<size_t>(n));
        return n > 0;
    }

private:
    const fs::path& FFile;
    int FDescriptor;
};

// The field lines of the first record in the file: the bytes after its
// opening line up to its closing NUL, the file's end or kMaxRecordSize bytes.
// The file is read block by block: a program file may be large, and its
// record may stand anywhere in it.
std::string ReadRecord(const fs::path& file) {
    TOpenFile in(file);
    const std::string magic = VersionRecordMagic();
    std::string bytes;
    bool more = true;
    size_t start = std::string::npos;
    while (more && start == std::string::npos) {
        // Keep the tail that may hold the start of an opening line cut by the block's end.
        if (bytes.size() >= magic.size()) bytes.erase(0, bytes.size() - (magic.size() - 1));
        more = in.ReadBlock(bytes);
        start = bytes.find(magic);
    }
    if (start == std::string::npos) {
        throw FileError("The file \"" + file.string() + "\" holds no version record.", file);
    }
    bytes.erase(0, start + magic.size());
    size_t end;
    while ((end = bytes.find('\0')) == std::string::npos && bytes.size() < kMaxRecordSize && more) {
        more = in.ReadBlock(bytes);
    }
    bytes.resize(std::min({end, bytes.size(), kMaxRecordSize}));
    return bytes;
}

// The value of the named field of the record, or nothing. Of two lines with
// the same name the first counts.
std::optional<std::string_view> FieldOf(std::string_view record, std::string_view name) {
    while (!record.empty()) {
        const size_t lineEnd = record.find('\n');
        std::string_view line = record.substr(0, lineEnd);
        record.remove_prefix(lineEnd == std::string_view::npos ? record.size() : lineEnd + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos && line.substr(0, equals) == name) return line.substr(equals + 1);
    }
    return std::nullopt;
}

// One number of a file version: 0 to 65535 in decimal, as a version
// resource holds them in 16 bits.
std::optional<int> VersionNumber(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 0xFFFF) return std::nullopt;
    return value;
}

std::optional<TFixedFileVersion> ParseFixedFileVersion(std::string_view text) {
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        const size_t dot = i < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos) return std::nullopt;
        const auto number = VersionNumber(text.substr(0, dot));
        if (!number) return std::nullopt;
        numbers[i] = *number;
        text.remove_prefix(i < 3 ? dot + 1 : dot);
    }
    return TFixedFileVersion{numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace

std::string VersionRecordMagic() {
    // Joined here: one literal holding the whole line would itself be found
    // by the scan, in every program that reads records.
    std::string magic = "PLENQUOR-VERSION";
    magic += "-RECORD/1\n";
    return magic;
}

TEXEVersionData ReadExeVersionData(const fs::path& executable) {
    const std::string record = ReadRecord(executable);
    TEXEVersionData data;
    for (const TTextField& text : kTextFields) {
        if (const auto value = FieldOf(record, text.name)) data.*text.field = FromUtf8(*value);
    }
    return data;
}

TFixedFileVersion ReadExeFileVersion(const fs::path& executable) {
    const std::string record = ReadRecord(executable);
    const auto text = FieldOf(record, kFixedFileVersionField);
    const auto version = text ? ParseFixedFileVersion(*text) : std::nullopt;
    if (!version) {
        throw FileError("The version record of \"" + executable.string() + "\" holds no file version.",
                        executable);
    }
    return *version;
}

std::u16string AppVersionText(const TFixedFileVersion& version) {
    return DecimalText(version.major) + u"." + DecimalText(version.minor);
}

std::u16string FullVersionText(const TFixedFileVersion& version) {
    return DecimalText(version.major) + u"." + DecimalText(version.minor) + u"." + DecimalText(version.release) +
           u"." + DecimalText(version.build);
}

std::u16string AppTitleText(const TEXEVersionData& data) { return data.CompanyName + u" - " + data.ProductName; }

} // namespace plenquor
