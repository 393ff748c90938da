#pragma once
// Saving a list of items into a folder, one picture per item: the engine
// behind "Save all to folder..." and plenquor-batch, so both write the same
// files under the same names.
//
// Names are given in item order: the template expanded by SatirDuzenle,
// then made unique against the files in the folder and the names this run
// has already given, so a run on N threads names every file as a run on one
// thread does, counters included. Symbols are made, composed and written on
// N threads; a file is committed only where no entry of its name stands,
// and takes the next free counter when one appeared meanwhile. Items are
// taken from the source one at a time and each picture is freed once
// written, so memory does not grow with the number of items.
#include "input/list_item.h"
#include "render/logo_modules.h"
#include "render/symbol_look.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace plenquor {

// Where a run's pictures go instead of a folder: an archive that takes
// them one after the other, in list order.
class TPictureArchive {
public:
    virtual ~TPictureArchive() = default;
    // Adds the file `name` (a relative path). Throws FileError when the
    // archive cannot be written.
    virtual void Add(const std::string& name, std::string_view bytes) = 0;
};

// The share of a list that one of several runs makes: items number
// `index + 1`, `index + 1 + count`, ... (index from 0).
struct TShard {
    unsigned index = 0;
    unsigned count = 1;

    bool Holds(std::size_t number) const { return (number - 1) % count == index; }
    // How many of the items numbered 1 to `items` the share holds.
    std::size_t CountOf(std::size_t items) const { return items / count + (items % count > index ? 1 : 0); }
};

// Reads a written picture back: nothing when it holds the symbol of `text`,
// else what is wrong, as a sentence.
using TPictureCheck = std::function<std::optional<std::string>(std::string_view fileBytes, const std::u16string& text)>;

struct TFolderSaveRequest {
    TSymbolLook look;
    std::u16string fileNameTemplate;  // as SatirDuzenle takes it (see OutputFilenameTemplate)
    std::string extension;            // with its dot, such as ".png"; it picks the format
    std::filesystem::path folder;     // must exist
    unsigned jobs = 1;                // threads; 0 means one per core
    bool dryRun = false;              // name and encode every item, write nothing
    // An item whose encoding leaves characters out fails instead of being
    // written without them.
    bool refuseDroppedCharacters = false;
    // An item whose logo hides more than its symbol can restore
    // (TLogoFit::withinCorrection false) fails instead of being written.
    bool refuseLogoBeyondCorrection = false;

    // File names (without folder) taken before the run. When set, every
    // name is given against these and the names the run gave before it,
    // never against the folder as it is meanwhile; so runs that share a
    // list and a folder (shards) name each item alike whenever they start.
    // A picture whose name is then found taken is not written: the item
    // fails, unless the file there holds exactly its picture (the same
    // share run before), which is kept.
    std::shared_ptr<const std::unordered_set<std::string>> takenNames;
    TShard shard;                     // only the items of this share are made and reported
    TPictureArchive* archive = nullptr;  // pictures go here, not into the folder; needs takenNames
    TPictureCheck check;              // when set, every picture is read back before it counts as written
};

// The next item, or nothing after the last one. Called from one thread at
// a time.
using TItemSource = std::function<std::optional<TListItem>()>;

// What became of one item.
struct TItemOutcome {
    std::size_t number = 0;           // 1-based position in the list
    std::u16string text;
    TTableRow row;                    // the table row it came from, if any
    std::filesystem::path file;       // where it was (or, in a dry run, would be) written; empty when it failed;
                                      // in an archive, the name in it
    std::string error;                // why it failed: a sentence for the user; empty when it was written
    bool tooLong = false;             // it failed because the text does not fit the largest symbol
    bool endsRun = false;             // it failed because no file can be written into the folder (a full or
                                      // read-only file system, a folder the user may not write): no item is
                                      // taken after it
    std::size_t droppedCharacters = 0;  // characters of the text the encoding leaves out of the symbol
    bool kept = false;                // its file was there already, holding exactly its picture (takenNames only)
    bool logoBeyondCorrection = false;  // no symbol keeps the look's logo within what its level restores: the
                                        // picture may not be read

    bool failed() const { return !error.empty(); }
};

// Notes in `item` how many of its characters `encoding` leaves out of the
// symbol; the item fails when `refuse` is set and there are any.
void NoteDroppedCharacters(TItemOutcome& item, TQRCodeEncoding encoding, bool refuse);

// Notes in `item` whether its logo stays within what its symbol restores
// (`fit`, from MakeModuleBitmap); the item fails when `refuse` is set and it
// does not. Returns whether it failed.
bool NoteLogoFit(TItemOutcome& item, const TLogoFit& fit, bool refuse);

// Fails `item` as too long for any symbol when `listed` is only the start
// of its text (TListItem::cut): its reader stopped where no symbol could
// hold more.
void NoteTextCut(const TListItem& listed, TItemOutcome& item);

// Called once per item of the share, in item order, one call at a time (from any of the
// run's threads), as soon as the item and every item before it are done.
using TItemReport = std::function<void(const TItemOutcome&)>;

struct TFolderSaveSummary {
    std::size_t written = 0;          // kept ones included
    std::size_t kept = 0;
    std::size_t failed = 0;
};

// Saves every item of `source` as the request says. Each item's name is
// given before its symbol is made, so an item that cannot be encoded (too
// long for a symbol) or whose file cannot be written (folder gone, disk
// full, no permission) keeps its name unused for the rest of the run and
// the items after it are named as if it had been written. Such an item is
// reported and the run goes on; but when the file system is full or
// read-only, or the folder one the user may not write, no further item is taken, since none could be written: the
// items in flight end, and the run with them. Throws only what the source or the report
// throws, after the threads have stopped.
TFolderSaveSummary SaveAllToFolder(const TFolderSaveRequest& request, const TItemSource& source,
                                   const TItemReport& report);

// The threads a run of the request uses when `availableMemory` bytes can be
// had (nothing: not known): as many as asked (one per core for 0), but no
// more than that memory holds the largest pictures of the look for, with
// room to spare, and at least one. Items then wait for memory instead of
// failing for want of it; an item that still finds none is made again
// alone, once the pictures in flight are written.
unsigned FolderSaveThreads(const TFolderSaveRequest& request, std::optional<std::uint64_t> availableMemory);

} // namespace plenquor
