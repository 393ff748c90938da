/*
 * Writes a ZIP archive in one forward pass: Add sends each file's local header and data to the
 * output at once and appends its central-directory record to a temporary file, and Commit copies
 * that directory after the last file and closes with the end records. FOffset counts the bytes
 * sent so far, which is both the next local header's offset and, at Commit, the directory's
 * offset. ZIP64 fields appear only when an offset, the directory size or the entry count reaches
 * its 32- or 16-bit limit; Add keeps file sizes below 4 GiB, so they never need them.
 */
#include "batch/zip_archive.h"

#include "core/errors.h"
#include "core/text.h"

#include <libdeflate.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

namespace plenquor {
namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint16_t kUtf8Names = 1u << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kVersionPlain = 20;
constexpr std::uint16_t kVersionZip64 = 45;
constexpr std::uint16_t kMadeOnUnix = 3u << 8;
constexpr std::uint32_t kRegularFileMode = 0100644u;
constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint16_t kMax16 = std::numeric_limits<std::uint16_t>::max();

// Little-endian fields, as ZIP has them.
class TRecord {
public:
    // Each field is appended low byte first: U16(0x0102) adds 0x02 then 0x01.
    void U16(std::uint64_t value) { Put(value, 2); }
    void U32(std::uint64_t value) { Put(value, 4); }
    void U64(std::uint64_t value) { Put(value, 8); }
    void Bytes(std::string_view bytes) { FBytes += bytes; }
    const std::string& bytes() const { return FBytes; }

private:
    void Put(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) FBytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    std::string FBytes;
};

bool Deflates(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // The extension is taken after the last dot and lower-cased, so "A.TXT" deflates, "a.tar.gz"
    // (".gz") does not, and a name without a dot is stored.
    const std::string extension = dot == std::string::npos ? "" : AsciiLowerCase(name.substr(dot));
    return extension == ".svg" || extension == ".bmp" || extension == ".csv" || extension == ".txt";
}

// The bytes deflated (raw, as ZIP stores them), or nothing when that does
// not make them smaller.
std::optional<std::string> Deflated(std::string_view bytes) {
    struct TCompressor {
        // One compressor per thread, at level 6, made on first use and freed when the thread ends;
        // its allocation can fail, which the next line turns into bad_alloc.
        libdeflate_compressor* p = libdeflate_alloc_compressor(6);
        ~TCompressor() { libdeflate_free_compressor(p); }
    };
    thread_local TCompressor compressor;
    if (compressor.p == nullptr) throw std::bad_alloc();
    // The buffer is sized by libdeflate's worst-case bound, so a result of 0 means compression
    // failed rather than ran out of room.
    std::string out(libdeflate_deflate_compress_bound(compressor.p, bytes.size()), '\0');
    const std::size_t size = libdeflate_deflate_compress(compressor.p, bytes.data(), bytes.size(), out.data(), out.size());
    // Output no smaller than the input is dropped and the file stored; an empty file is therefore
    // always stored.
    if (size == 0 || size >= bytes.size()) return std::nullopt;
    out.resize(size);
    return out;
}

void DosTime(std::time_t when, std::uint16_t& time, std::uint16_t& date) {
    std::tm local{};
    localtime_r(&when, &local);
    // DOS dates start in 1980, so earlier years are clamped to 1980 while month and day are kept.
    const int year = std::max(local.tm_year + 1900, 1980);
    // Seconds are halved because the DOS time field has two-second steps: 14:37:59 becomes (14 <<
    // 11) | (37 << 5) | 29.
    time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

} // namespace

// The central directory's records, in a temporary file of their own until
// the last file is in.
struct TZipArchive::TDirectory {
    // The temporary file is opened here and may be null; the TZipArchive constructor checks it and
    // reports errno.
    std::FILE* file = std::tmpfile();
    std::uint64_t size = 0;
    ~TDirectory() {
        if (file != nullptr) std::fclose(file);
    }
};

TZipArchive::TZipArchive(const std::filesystem::path& file, std::time_t modified)
    : TZipArchive(std::make_unique<TAtomicFileWriter>(file, TAtomicFileWriter::Durability::kSyncToDisk), nullptr,
                  modified) {}

TZipArchive::TZipArchive(TByteSink& out, std::time_t modified) : TZipArchive(nullptr, &out, modified) {}

// FFile is declared before FOut, so it is already set when FOut binds to it in the file case,
// where out is null.
TZipArchive::TZipArchive(std::unique_ptr<TAtomicFileWriter> file, TByteSink* out, std::time_t modified)
    : FFile(std::move(file)), FOut(out != nullptr ? *out : *FFile), FDirectory(std::make_unique<TDirectory>()) {
    if (FDirectory->file == nullptr) {
        throw FileError("Cannot write the archive \"" + FOut.file().string() + "\": no temporary file for its directory (" +
                            std::strerror(errno) + ").",
                        FOut.file(), errno);
    }
    DosTime(modified, FDosTime, FDosDate);
}

TZipArchive::~TZipArchive() = default;

void TZipArchive::Add(const std::string& name, std::string_view bytes) {
    std::optional<std::string> deflated;
    if (Deflates(name)) deflated = Deflated(bytes);
    const std::string_view stored = deflated ? std::string_view(*deflated) : bytes;
    const std::uint16_t method = deflated ? kDeflated : kStored;
    // The CRC is always over the uncompressed bytes, whichever way they are stored.
    const std::uint32_t crc = libdeflate_crc32(0, bytes.data(), bytes.size());
    // Both sizes must stay below 0xFFFFFFFF, which ZIP reserves to mean "see the ZIP64 field";
    // this way only the offset ever needs a ZIP64 extra field.
    if (bytes.size() >= kMax32 || stored.size() >= kMax32) {
        throw FileError("Cannot add \"" + name + "\" to the archive \"" + FOut.file().string() + "\": it is 4 GiB or larger.",
                        FOut.file());
    }

    // The fields both headers of a file share, from its flags to the length
    // of its name.
    const auto fileFields = [&](TRecord& record) {
        record.U16(kUtf8Names);
        record.U16(method);
        record.U16(FDosTime);
        record.U16(FDosDate);
        record.U32(crc);
        record.U32(stored.size());
        record.U32(bytes.size());
        record.U16(name.size());
    };
    // The local header is 30 bytes plus the name, with no extra field; its size is added to
    // FOffset below.
    TRecord local;
    local.U32(kLocalHeaderSignature);
    local.U16(kVersionPlain);
    fileFields(local);
    local.U16(0);
    local.Bytes(name);
    FOut.Write(local.bytes());
    FOut.Write(stored);

    // FOffset is still the offset of the local header just written, since it is only advanced at
    // the end of Add.
    const bool farOffset = FOffset >= kMax32;
    TRecord central;
    central.U32(kCentralHeaderSignature);
    // Version made by: Unix in the high byte, so readers take the mode in the external attributes
    // below.
    central.U16(kMadeOnUnix | kVersionZip64);
    central.U16(farOffset ? kVersionZip64 : kVersionPlain);
    fileFields(central);
    // 12 bytes: the extra field's 2-byte id, its 2-byte length and the 8-byte offset.
    central.U16(farOffset ? 12 : 0);  // the ZIP64 extra field
    central.U16(0);                   // comment
    central.U16(0);                   // disk
    central.U16(0);                   // internal attributes
    // The Unix mode goes in the upper 16 bits of the external attributes.
    central.U32(std::uint64_t{kRegularFileMode} << 16);
    // 0xFFFFFFFF tells readers to take the real offset from the ZIP64 extra field that follows the
    // name.
    central.U32(farOffset ? kMax32 : FOffset);
    central.Bytes(name);
    if (farOffset) {
        central.U16(kZip64ExtraId);
        central.U16(8);
        central.U64(FOffset);
    }
    if (std::fwrite(central.bytes().data(), 1, central.bytes().size(), FDirectory->file) != central.bytes().size()) {
        throw FileError("Cannot write the archive \"" + FOut.file().string() + "\": its directory cannot be kept (" +
                            std::strerror(errno) + ").",
                        FOut.file(), errno);
    }
    FDirectory->size += central.bytes().size();
    // The counters advance only after both writes succeed; a throw above leaves them as before.
    FOffset += local.bytes().size() + stored.size();
    ++FEntries;
}

void TZipArchive::Commit() {
    const std::uint64_t directoryOffset = FOffset;
    // The directory records are read back from the start of the temporary file in 64 KiB chunks.
    std::rewind(FDirectory->file);
    std::vector<char> buffer(1 << 16);
    std::uint64_t copied = 0;
    while (copied < FDirectory->size) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), FDirectory->file);
        // A read of 0 before FDirectory->size bytes are copied means the temporary file is short
        // or unreadable.
        if (read == 0) {
            throw FileError("Cannot write the archive \"" + FOut.file().string() + "\": its directory cannot be read back.",
                            FOut.file(), EIO);
        }
        FOut.Write(buffer.data(), read);
        copied += read;
    }
    const std::uint64_t directorySize = FDirectory->size;
    // 0xFFFF entries already needs ZIP64, since 0xFFFF in the end record is itself the marker for
    // "see ZIP64".
    const bool zip64 = FEntries >= kMax16 || directoryOffset >= kMax32 || directorySize >= kMax32;
    TRecord end;
    if (zip64) {
        // The ZIP64 end record goes straight after the directory, so its offset is the directory's
        // offset plus its size.
        const std::uint64_t zip64EndOffset = directoryOffset + directorySize;
        end.U32(kZip64EndSignature);
        // 44 = 2 + 2 + 4 + 4 + 8 + 8 + 8 + 8, the fields written below up to the directory offset.
        end.U64(44);  // the record's size after this field
        end.U16(kMadeOnUnix | kVersionZip64);
        end.U16(kVersionZip64);
        end.U32(0);
        end.U32(0);
        end.U64(FEntries);
        end.U64(FEntries);
        end.U64(directorySize);
        end.U64(directoryOffset);
        // The locator: disk 0 holds the ZIP64 end record at zip64EndOffset, out of 1 disk in all.
        end.U32(kZip64LocatorSignature);
        end.U32(0);
        end.U64(zip64EndOffset);
        end.U32(1);
    }
    end.U32(kEndSignature);
    end.U16(0);
    end.U16(0);
    // With ZIP64 the classic fields hold all-ones markers and readers use the ZIP64 record's
    // values.
    end.U16(zip64 ? kMax16 : FEntries);
    end.U16(zip64 ? kMax16 : FEntries);
    end.U32(zip64 ? kMax32 : directorySize);
    end.U32(zip64 ? kMax32 : directoryOffset);
    end.U16(0);
    FOut.Write(end.bytes());
    // A stream has nothing to put in place; a file replaces any file of its name only here.
    if (FFile) FFile->Commit(TCommit::kReplace);
}

} // namespace plenquor
