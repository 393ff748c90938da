#include "batch/folder_save.h"

#include "batch/file_name_template.h"
#include "batch/memory_gate.h"
#include "batch/unique_file_name.h"
#include "core/errors.h"
#include "core/memory_info.h"
#include "core/utf.h"
#include "qr/dropped_characters.h"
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
// folder alike: a full or read-only file system.
bool EndsEveryWrite(int systemError) {
    return systemError == ENOSPC || systemError == EROFS || systemError == EDQUOT;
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

// One run of SaveAllToFolder; every thread of the run calls Work.
class TFolderSaveRun {
public:
    TFolderSaveRun(const TFolderSaveRequest& request, const TItemSource& source, const TItemReport& report)
        : FRequest(request), FSource(source), FReport(report) {}

    void Work() {
        // One picture's memory per thread, reused for every item it saves.
        TRgbImage picture;
        while (std::optional<TItemOutcome> item = TakeItem()) {
            SaveItem(std::move(*item), picture);
        }
    }

    TFolderSaveSummary Summary() const { return FSummary; }

    void RethrowFailure() const {
        if (FFailure) std::rethrow_exception(FFailure);
    }

private:
    // The next item with its name. Names are given here, one item after the
    // other in list order, before the symbol is made: a run on N threads
    // names every item as a run on one thread does, and no thread waits for
    // another's symbol. An item whose symbol then cannot be made keeps its
    // name unused, as the name it would have had.
    std::optional<TItemOutcome> TakeItem() {
        std::lock_guard lock(FNameMutex);
        if (FSourceDone || FStopRequested || FWritesImpossible) return std::nullopt;
        try {
            std::optional<std::u16string> text = FSource();
            if (text) {
                TItemOutcome item;
                item.number = FNextNumber++;
                item.text = std::move(*text);
                item.file = GiveNameLocked(WantedFile(item), item.error);
                return item;
            }
        } catch (...) {
            Stop(std::current_exception());
        }
        FSourceDone = true;
        return std::nullopt;
    }

    fs::path WantedFile(const TItemOutcome& item) const {
        const std::u16string name = SatirDuzenle(FRequest.fileNameTemplate, item.text, item.number);
        return FRequest.folder / fs::path(ToUtf8(name) + FRequest.extension);
    }

    void SaveItem(TItemOutcome item, TRgbImage& picture) {
        if (!item.failed()) CountDroppedCharacters(item);
        if (!item.failed()) {
            try {
                MakeAndWrite(item, picture);
            } catch (const DataTooLongError& error) {
                item.error = Describe(error);
                item.tooLong = true;
            } catch (const FileError& error) {
                item.error = Describe(error);
                if (EndsEveryWrite(error.systemError())) {
                    item.endsRun = true;
                    FWritesImpossible = true;
                }
            } catch (const std::exception& error) {
                item.error = Describe(error);
            }
            if (item.failed()) item.file.clear();
        }
        Report(std::move(item));
    }

    // Makes the item's symbol and writes its picture beside the other
    // threads' items. An item that finds no memory for its picture is made
    // once more alone, when the pictures in flight have been written.
    void MakeAndWrite(TItemOutcome& item, TRgbImage& picture) {
        try {
            const TMemoryGate::Beside beside(FMemoryGate);
            MakeAndWriteNow(item, picture);
            return;
        } catch (const std::bad_alloc&) {
            picture = {};
        }
        const TMemoryGate::Alone alone(FMemoryGate);
        MakeAndWriteNow(item, picture);
    }

    void MakeAndWriteNow(TItemOutcome& item, TRgbImage& picture) {
        const TRgbImage bitmap = MakeModuleBitmap(FRequest.look, item.text);
        if (!FRequest.dryRun) Write(bitmap, item, picture);
    }

    void CountDroppedCharacters(TItemOutcome& item) const {
        NoteDroppedCharacters(item, FRequest.look.encoding, FRequest.refuseDroppedCharacters);
    }

    // The first free path for `wanted`, now taken for this run; or an empty
    // path when no counter is left (`error` then says so).
    fs::path GiveNameLocked(const fs::path& wanted, std::string& error) {
        try {
            fs::path given = FCounters.Give(wanted, [this](const fs::path& path) {
                return FGivenNames.contains(path.native()) || IsAnyEntryAt(path);
            });
            FGivenNames.insert(given.native());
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
                SavePicture(FRequest.look, bitmap, item.file, TCommit::kNoReplace, picture);
                // On disk now, where every later check sees it.
                std::lock_guard lock(FNameMutex);
                FGivenNames.erase(item.file.native());
                return;
            } catch (const FileExistsError&) {
                std::lock_guard lock(FNameMutex);
                item.file = GiveNameLocked(WantedFile(item), item.error);
                if (item.file.empty()) return;
            }
        }
    }

    // Hands the outcomes to the caller in item order.
    void Report(TItemOutcome item) {
        std::lock_guard lock(FReportMutex);
        FWaiting.emplace(item.number, std::move(item));
        for (auto next = FWaiting.begin(); next != FWaiting.end() && next->first == FNextToReport;
             next = FWaiting.begin()) {
            const TItemOutcome& outcome = next->second;
            ++(outcome.failed() ? FSummary.failed : FSummary.written);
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
    bool FSourceDone = false;
    // Names given this run and not on disk: in flight, or failed.
    std::unordered_set<fs::path::string_type> FGivenNames;
    TRunNameCounters FCounters;

    TMemoryGate FMemoryGate;

    TBriefMutex FReportMutex;
    std::map<std::size_t, TItemOutcome> FWaiting;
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

} // namespace plenquor
