#include "batch/folder_save.h"

#include "batch/file_name_template.h"
#include "batch/given_names.h"
#include "batch/kept_picture.h"
#include "batch/memory_gate.h"
#include "batch/unique_file_name.h"
#include "core/byte_sink.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/memory_info.h"
#include "core/utf.h"
#include "qr/dropped_characters.h"
#include "render/symbol_fit.h"
#include "render/symbol_picture.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_set>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// The message of an error as the user reads it.
std::string Describe(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "There is not enough memory for this picture.";
    return error.what();
}

// Whether any entry stands at `path`. A folder counts too, unlike for
// UniqueFileName's own check: the commit would refuse the name anyway, and
// skipping it at once keeps the counters the same however many threads
// run. An entry that cannot be examined counts as free; the write then
// reports the fault.
bool IsAnyEntryAt(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Whether a write failed for a reason that fails every write into the
// folder alike: a full or read-only file system, or a folder the user may
// not write (no permission, or made immutable). A name already taken never
// gets here: the commit skips it before it writes.
bool EndsEveryWrite(int systemError) {
    return systemError == ENOSPC || systemError == EROFS || systemError == EDQUOT || systemError == EACCES ||
           systemError == EPERM;
}

// A mutex for sections of a few microseconds, taken for every item by
// every thread: it spins a little before it sleeps, since putting a thread
// to sleep and waking it costs more than such a section.
class TBriefMutex {
public:
    void lock() {
        for (int spin = 0; spin < 256; ++spin) {
            if (FMutex.try_lock()) return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        FMutex.lock();
    }
    void unlock() { FMutex.unlock(); }

private:
    std::mutex FMutex;
};

// An item of the share on its way, with its place among the share's items
// and, bound for an archive, its picture.
struct TPendingItem {
    std::size_t sequence = 0;
    TItemOutcome outcome;
    std::string bytes;
};

// One run of SaveAllToFolder; every thread of the run calls Work.
class TFolderSaveRun {
public:
    TFolderSaveRun(const TFolderSaveRequest& request, const TItemSource& source, const TItemReport& report)
        : FRequest(request), FSource(source), FReport(report) {}

    void Work() {
        // One picture's memory per thread, reused for every item it saves.
        TRgbImage picture;
        while (std::optional<TPendingItem> item = TakeItem()) {
            SaveItem(std::move(*item), picture);
        }
    }

    TFolderSaveSummary Summary() const { return FSummary; }

    void RethrowFailure() const {
        if (FFailure) std::rethrow_exception(FFailure);
    }

private:
    // The next item of the share with its name, and its place among the
    // share's items. Names are given here, one item after the other in list
    // order, before the symbol is made: a run on N threads names every item
    // as a run on one thread does, and no thread waits for another's
    // symbol. An item whose symbol then cannot be made keeps its name
    // unused, as the name it would have had. Items of other shares are
    // named too, as they take names from the items after them.
    std::optional<TPendingItem> TakeItem() {
        std::lock_guard lock(FNameMutex);
        if (FSourceDone || FStopRequested || FWritesImpossible) return std::nullopt;
        try {
            while (std::optional<TListItem> listed = FSource()) {
                TPendingItem pending;
                TItemOutcome& item = pending.outcome;
                item.number = FNextNumber++;
                item.text = std::move(listed->text);
                item.row = std::move(listed->row);
                item.file = GiveNameLocked(WantedFile(item), item.error);
                if (!FRequest.shard.Holds(item.number)) continue;
                if (!item.failed()) NoteTextCut(*listed, item);
                pending.sequence = FNextSequence++;
                return pending;
            }
        } catch (...) {
            Stop(std::current_exception());
        }
        FSourceDone = true;
        return std::nullopt;
    }

    fs::path WantedFile(const TItemOutcome& item) const {
        const std::u16string name = SatirDuzenle(FRequest.fileNameTemplate, item.text, item.number, item.row);
        return FRequest.folder / fs::path(ToUtf8(name) + FRequest.extension);
    }

    void SaveItem(TPendingItem pending, TRgbImage& picture) {
        TItemOutcome& item = pending.outcome;
        if (!item.failed()) CountDroppedCharacters(item);
        if (!item.failed()) {
            try {
                MakeAndWrite(pending, picture);
            } catch (const DataTooLongError& error) {
                item.error = Describe(error);
                item.tooLong = true;
            } catch (const FileError& error) {
                FailWrite(item, error);
            } catch (const std::exception& error) {
                item.error = Describe(error);
            }
            if (item.failed()) item.file.clear();
        }
        Report(std::move(pending));
    }

    void FailWrite(TItemOutcome& item, const FileError& error) {
        item.error = Describe(error);
        if (EndsEveryWrite(error.systemError())) {
            item.endsRun = true;
            FWritesImpossible = true;
        }
    }

    // Makes the item's symbol and writes its picture beside the other
    // threads' items. An item that finds no memory for its picture is made
    // once more alone, when the pictures in flight have been written.
    void MakeAndWrite(TPendingItem& pending, TRgbImage& picture) {
        try {
            const TMemoryGate::Beside beside(FMemoryGate);
            MakeAndWriteNow(pending, picture);
            return;
        } catch (const std::bad_alloc&) {
            picture = {};
        }
        const TMemoryGate::Alone alone(FMemoryGate);
        MakeAndWriteNow(pending, picture);
    }

    void MakeAndWriteNow(TPendingItem& pending, TRgbImage& picture) {
        TItemOutcome& item = pending.outcome;
        TLogoFit fit;
        const TRgbImage bitmap = MakeModuleBitmap(FRequest.look, item.text, &fit);
        if (NoteLogoFit(item, fit, FRequest.refuseLogoBeyondCorrection)) return;
        RequireSizeHoldsSymbol(FRequest.look, bitmap, PictureFormatForFile(item.file));
        if (FRequest.dryRun) return;
        if (FRequest.archive) {
            pending.bytes = Encode(bitmap, item, picture);
            if (FRequest.check) Check(item, pending.bytes);
            return;
        }
        if (FRequest.takenNames) {
            WriteUnderGivenName(bitmap, item, picture);
        } else {
            Write(bitmap, item, picture);
        }
        // Read back from the disk, as the file will be read.
        if (FRequest.check && !item.failed()) Check(item, ReadFileBytes(item.file));
    }

    std::string Encode(const TRgbImage& bitmap, const TItemOutcome& item, TRgbImage& picture) const {
        TByteString bytes(item.file);
        EncodePicture(FRequest.look, bitmap, PictureFormatForFile(item.file), bytes, picture, item.text);
        return bytes.Take();
    }

    // Fails the item when its picture does not read back as its text. A
    // file stays for a look; a picture bound for an archive stays out of it.
    void Check(TItemOutcome& item, std::string_view bytes) const {
        if (const std::optional<std::string> fault = FRequest.check(bytes, item.text)) {
            item.error = "The picture failed verification, " +
                         (FRequest.archive ? "left out of the archive as \"" + item.file.string() + "\""
                                           : "kept as \"" + item.file.string() + "\"") +
                         ": " + *fault;
        }
    }

    // Writes the picture under the name given against the names taken
    // before the run; when another run took it meanwhile, the item fails
    // rather than taking another name, which would shift the names of
    // the items after it.
    void WriteUnderGivenName(const TRgbImage& bitmap, TItemOutcome& item, TRgbImage& picture) {
        try {
            SavePicture(FRequest.look, bitmap, item.file, TCommit::kNoReplace, picture, item.text);
        } catch (const FileExistsError&) {
            // A run of this share before this one (retried) wrote it: done.
            if (HoldsExactly(item.file, Encode(bitmap, item, picture))) {
                item.kept = true;
                return;
            }
            item.error = "The name \"" + item.file.string() + "\" is taken: another run wrote it; nothing was replaced.";
        }
    }

    void CountDroppedCharacters(TItemOutcome& item) const {
        NoteDroppedCharacters(item, FRequest.look.encoding, FRequest.refuseDroppedCharacters);
    }

    // The first free path for `wanted`, now taken for this run; or an empty
    // path when no counter is left (`error` then says so).
    fs::path GiveNameLocked(const fs::path& wanted, std::string& error) {
        try {
            fs::path given = FCounters.Give(wanted, [this](const fs::path& path) {
                if (FGivenNames.Contains(path.native())) return true;
                if (FRequest.takenNames) return FRequest.takenNames->contains(path.filename().string());
                return IsAnyEntryAt(path);
            });
            FGivenNames.Insert(given.native());
            return given;
        } catch (const std::exception& failure) {
            error = Describe(failure);
            return {};
        }
    }

    // Writes the picture under item.file, moving on to the next free
    // counter whenever another program took that name meanwhile. A failed
    // write keeps the name given, so the items after it are named alike
    // however many threads run.
    void Write(const TRgbImage& bitmap, TItemOutcome& item, TRgbImage& picture) {
        for (;;) {
            try {
                SavePicture(FRequest.look, bitmap, item.file, TCommit::kNoReplace, picture, item.text);
                // On disk now, where every later check sees it.
                std::lock_guard lock(FNameMutex);
                FGivenNames.Erase(item.file.native());
                return;
            } catch (const FileExistsError&) {
                std::lock_guard lock(FNameMutex);
                item.file = GiveNameLocked(WantedFile(item), item.error);
                if (item.file.empty()) return;
            }
        }
    }

    // Hands the outcomes to the caller in item order, and the pictures to
    // the archive.
    void Report(TPendingItem pending) {
        std::lock_guard lock(FReportMutex);
        FWaiting.emplace(pending.sequence, std::move(pending));
        for (auto next = FWaiting.begin(); next != FWaiting.end() && next->first == FNextToReport;
             next = FWaiting.begin()) {
            TItemOutcome& outcome = next->second.outcome;
            if (FRequest.archive && !outcome.failed() && !FRequest.dryRun) AddToArchive(next->second);
            ++(outcome.failed() ? FSummary.failed : FSummary.written);
            if (outcome.kept) ++FSummary.kept;
            if (!FStopRequested) {
                try {
                    FReport(outcome);
                } catch (...) {
                    Stop(std::current_exception());
                }
            }
            FWaiting.erase(next);
            ++FNextToReport;
        }
    }

    void AddToArchive(TPendingItem& pending) {
        TItemOutcome& item = pending.outcome;
        if (FWritesImpossible) {
            item.error = "The archive could not be written further.";
        } else {
            try {
                FRequest.archive->Add(item.file.string(), pending.bytes);
            } catch (const FileError& error) {
                FailWrite(item, error);
            }
        }
        if (item.failed()) item.file.clear();
        pending.bytes = {};
    }

    // Keeps the first exception of the source or the report and takes no
    // further item.
    void Stop(std::exception_ptr failure) {
        std::lock_guard lock(FFailureMutex);
        if (!FFailure) FFailure = failure;
        FStopRequested = true;
    }

    const TFolderSaveRequest& FRequest;
    const TItemSource& FSource;
    const TItemReport& FReport;

    // Guards the source and the names.
    TBriefMutex FNameMutex;
    std::size_t FNextNumber = 1;
    std::size_t FNextSequence = 1;  // among the share's items
    bool FSourceDone = false;
    // Names given this run and not on disk: in flight, or failed; every
    // name given when the names taken are known before the run.
    TGivenNames FGivenNames;
    TRunNameCounters FCounters;

    TMemoryGate FMemoryGate;

    TBriefMutex FReportMutex;
    std::map<std::size_t, TPendingItem> FWaiting;
    std::size_t FNextToReport = 1;
    TFolderSaveSummary FSummary;

    std::mutex FFailureMutex;
    std::exception_ptr FFailure;
    std::atomic<bool> FStopRequested = false;
    std::atomic<bool> FWritesImpossible = false;
};

// The most memory the picture of one item of the look may take: the
// picture, and as much again for its encoder's work.
std::uint64_t PictureMemory(const TSymbolLook& look) {
    constexpr int kLargestSymbolModules = 177;
    const int modules = kLargestSymbolModules + 2 * look.margin;
    const TPictureSize size =
        OutputSize(look.size.mode, look.size.width, look.size.height, look.size.pixelsPerModule, modules, modules);
    const std::int64_t pixels =
        std::clamp<std::int64_t>(std::int64_t{size.width} * std::int64_t{size.height}, 1, kMaxPicturePixels);
    return 2 * 3 * static_cast<std::uint64_t>(pixels) + (1u << 20);
}

} // namespace

unsigned FolderSaveThreads(const TFolderSaveRequest& request, std::optional<std::uint64_t> availableMemory) {
    unsigned threads = request.jobs > 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());
    if (availableMemory) {
        const std::uint64_t fit = *availableMemory / 2 / PictureMemory(request.look);
        threads = static_cast<unsigned>(std::clamp<std::uint64_t>(fit, 1, threads));
    }
    return threads;
}

TFolderSaveSummary SaveAllToFolder(const TFolderSaveRequest& request, const TItemSource& source,
                                   const TItemReport& report) {
    TFolderSaveRun run(request, source, report);
    {
        std::vector<std::jthread> helpers;
        const unsigned threads = FolderSaveThreads(request, AvailableMemory());
        for (unsigned i = 1; i < threads; ++i) helpers.emplace_back([&run] { run.Work(); });
        run.Work();
    }
    run.RethrowFailure();
    return run.Summary();
}

void NoteDroppedCharacters(TItemOutcome& item, TQRCodeEncoding encoding, bool refuse) {
    item.droppedCharacters = DroppedCharacterCount(item.text, encoding);
    if (item.droppedCharacters == 0 || !refuse) return;
    item.error = "The encoding leaves out " + std::to_string(item.droppedCharacters) + " of its characters.";
    item.file.clear();
}

bool NoteLogoFit(TItemOutcome& item, const TLogoFit& fit, bool refuse) {
    item.logoBeyondCorrection = !fit.withinCorrection;
    if (!item.logoBeyondCorrection || !refuse) return false;
    item.error = "The logo hides more of the symbol than its error correction restores, in every version.";
    item.file.clear();
    return true;
}

void NoteTextCut(const TListItem& listed, TItemOutcome& item) {
    if (!listed.cut) return;
    item.error = "The text is too long for a QR Code: it was read only as far as the largest symbol could hold it.";
    item.tooLong = true;
    item.file.clear();
}

} // namespace plenquor
