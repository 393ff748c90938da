/*
 * Opens a workbook file as a ZIP archive through libzip and hands out its parts as readers that
 * count what they unpack. The constructor duplicates the descriptor it opened the file with,
 * because libzip closes the one it is given. When libzip reports no ZIP, the constructor reads the
 * first eight bytes to tell a compound file from any other file. Open finds a part by name and
 * refuses it when its entry is encrypted or declares a size above the bound. It then wraps the
 * open entry in a TZipPart, whose Read holds the bytes actually unpacked to that same bound. Every
 * failure throws Error with a message naming the workbook or the part.
 */
#include "spreadsheet/zip_workbook_archive.h"

#include "core/errors.h"
#include "core/file_io.h"
#include "core/text.h"

#include <unistd.h>
#include <zip.h>

#include <cerrno>

#include <fstream>

namespace plenquor {
namespace {

// An OLE compound file: what Excel writes for a workbook with a password
// to open it, and for the .xls workbooks before .xlsx.
constexpr char kCompoundFileMark[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Reads at most eight bytes. A file shorter than that fails the read and never matches, and a file
// that cannot be opened also gives false.
bool IsCompoundFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    return in.read(head, sizeof head) && std::string_view(head, 8) == std::string_view(kCompoundFileMark, 8);
}

// Turns a libzip error code into its text through a zip_error_t, which must be initialised before
// zip_error_strerror and finished after it.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Each name is quoted by Quoted, so messages read: the part "name" of "workbook".
std::string PartName(const std::string& part, const std::string& shown) {
    return "the part " + Quoted(part) + " of " + Quoted(shown);
}

// The bound is shown in whole MiB, rounded down by the shift. A bound a few bytes over 100 MiB
// still reads 100, and one under 1 MiB reads 0.
std::string TooLargeMessage(const std::string& name, std::uint64_t bound) {
    return "Refused " + name + ": it unpacks to more than " + std::to_string(bound >> 20) +
           " MiB, more than a workbook holds (a zip bomb?).";
}

// One part being unpacked.
class TZipPart final : public TWorkbookArchive::TPart {
public:
    TZipPart(zip_file* file, std::string name, std::uint64_t bound)
        : FFile(file), FName(std::move(name)), FBound(bound) {}
    ~TZipPart() override { zip_fclose(FFile); }
    TZipPart(const TZipPart&) = delete;
    TZipPart& operator=(const TZipPart&) = delete;

    // zip_fread may return fewer bytes than asked, and 0 at the end of the entry. The count is
    // added before the check, so the read that crosses the bound throws after its bytes are
    // already in the buffer.
    std::size_t Read(char* buffer, std::size_t size) override {
        const zip_int64_t got = zip_fread(FFile, buffer, size);
        if (got < 0) throw Error("Cannot read " + FName + ": " + zip_file_strerror(FFile) + ".");
        FRead += static_cast<std::uint64_t>(got);
        // The size the archive declares may lie; what comes out does not.
        if (FRead > FBound) throw Error(TooLargeMessage(FName, FBound));
        return static_cast<std::size_t>(got);
    }

    const std::string& Name() const override { return FName; }

private:
    zip_file* FFile;
    std::string FName;
    std::uint64_t FBound;
    std::uint64_t FRead = 0;
};

} // namespace

TZipWorkbookArchive::TZipWorkbookArchive(const std::filesystem::path& file, std::string shown) : FShown(std::move(shown)) {
    // Opened as every input is, so a folder, a pipe or a device is named as
    // such and never waited on.
    const std::unique_ptr<TFileDescriptor> descriptor = OpenFileToRead(file);
    if (!descriptor) throw FileError("The file " + Quoted(FShown) + " does not exist.", file);
    // libzip closes the descriptor it is given; ours closes its own.
    const int copy = ::dup(descriptor->get());
    // errno is read right after dup fails, before any other call can change it.
    if (copy < 0) ThrowReadError(file, errno);
    int code = 0;
    FArchive = zip_fdopen(copy, 0, &code);
    // On success the archive owns the copy. On failure libzip has not taken it, so it is closed
    // here to avoid leaking it.
    if (FArchive != nullptr) return;
    ::close(copy);
    // The compound-file mark is looked for only when libzip found no ZIP at all. Any other libzip
    // error is reported below by its own text.
    if (code == ZIP_ER_NOZIP && IsCompoundFile(file)) {
        throw Error("The workbook " + Quoted(FShown) +
                    " cannot be read: it is protected by a password (encrypted), or an Excel 97-2003 file. Save it "
                    "without a password as .xlsx or .ods.");
    }
    if (code == ZIP_ER_NOZIP) {
        throw Error("The workbook " + Quoted(FShown) + " cannot be read: it is not a ZIP archive, as .xlsx and .ods "
                    "files are.");
    }
    throw Error("The workbook " + Quoted(FShown) + " cannot be read: " + ZipErrorText(code) + ".");
}

TZipWorkbookArchive::~TZipWorkbookArchive() {
    // zip_discard closes the archive without writing any change back to the file.
    if (FArchive != nullptr) zip_discard(FArchive);
}

// With no flags, the lookup compares the part's name exactly, case included.
bool TZipWorkbookArchive::Has(const std::string& part) const { return zip_name_locate(FArchive, part.c_str(), 0) >= 0; }

// The declared size is checked before anything is unpacked. An entry claiming more than bound is
// refused at once, while one whose size libzip does not know passes here and is held to the bound
// by TZipPart::Read.
std::unique_ptr<TWorkbookArchive::TPart> TZipWorkbookArchive::Open(const std::string& part, std::uint64_t bound) const {
    const std::string name = PartName(part, FShown);
    const zip_int64_t index = zip_name_locate(FArchive, part.c_str(), 0);
    if (index < 0) throw Error("The workbook " + Quoted(FShown) + " cannot be read: it has no part " + Quoted(part) + ".");
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat_index(FArchive, static_cast<zip_uint64_t>(index), 0, &status) != 0) {
        throw Error("Cannot read " + name + ": " + zip_strerror(FArchive) + ".");
    }
    // The method is trusted only when libzip marks it as valid. An entry with no known method is
    // opened as plain.
    if ((status.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && status.encryption_method != ZIP_EM_NONE) {
        throw Error("The workbook " + Quoted(FShown) + " cannot be read: it is protected by a password (encrypted). "
                    "Save it without a password.");
    }
    if ((status.valid & ZIP_STAT_SIZE) != 0 && status.size > bound) throw Error(TooLargeMessage(name, bound));
    zip_file_t* file = zip_fopen_index(FArchive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) throw Error("Cannot read " + name + ": " + zip_strerror(FArchive) + ".");
    return std::make_unique<TZipPart>(file, name, bound);
}

} // namespace plenquor
