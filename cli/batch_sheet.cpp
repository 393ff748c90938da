#include "cli/batch_sheet.h"

#include "batch/file_name_template.h"
#include "batch/folder_save.h"
#include "batch/item_file_names.h"
#include "cli/batch_interrupt.h"
#include "cli/batch_messages.h"
#include "cli/batch_sheet_layout.h"
#include "cli/batch_sheet_products.h"
#include "cli/standard_output_target.h"
#include "core/errors.h"
#include "core/utf.h"
#include "labels/label_sheet_document.h"
#include "render/document_info.h"
#include "render/symbol_picture.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// Refuses a PDF path that would replace what is not a PDF of ours to
// replace: a folder or anything else that is not a plain file (-o names a
// folder without --sheet, so one is easily given), or a file the run reads.
void RequirePdfTarget(const TBatchOptions& options) {
    const fs::path& file = options.folder;
    const std::string refused = "The label sheet cannot be written to " + Quoted(file) + ": ";
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        throw Error(refused + "it is not a file (with --sheet, -o names the PDF file to write).");
    }
    std::vector<fs::path> read(options.inputs.begin(), options.inputs.end());
    if (options.logo) read.push_back(*options.logo);
    if (options.settings) read.push_back(*options.settings);
    for (const fs::path& path : read) {
        if (fs::equivalent(file, path, ec)) throw Error(refused + "it is " + Quoted(path) + ", which this run reads.");
    }
}

// The caption under each symbol, for the items in list order.
class TCaptions {
public:
    TCaptions(const std::optional<TCaption>& caption, const std::u16string& fileNameTemplate)
        : FCaption(caption), FNames(fileNameTemplate) {}

    // Called for every item, failed ones too, so that names and numbers run
    // on as a folder save gives them.
    std::string Next(const std::u16string& text, const TTableRow& row) {
        ++FNumber;
        if (!FCaption) return {};
        switch (FCaption->source) {
        case TCaptionSource::kName: return ToUtf8(FNames.Next(text, row));
        case TCaptionSource::kText: return ToUtf8(FirstLine(text));
        case TCaptionSource::kTemplate: break;
        }
        std::u16string lines;
        for (const std::u16string& line : FCaption->lines) {
            if (!lines.empty()) lines += u'\n';
            lines += OneLine(ExpandKeywords(line, text, FNumber, row));
        }
        return ToUtf8(lines);
    }

private:
    // A vCard or any text of several lines has room for one on a label.
    static std::u16string FirstLine(const std::u16string& text) { return text.substr(0, text.find_first_of(u"\r\n")); }

    // A line of the template stays one line, whatever its keywords bring.
    static std::u16string OneLine(std::u16string text) {
        std::replace_if(text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
        return text;
    }

    std::optional<TCaption> FCaption;
    TItemFileNames FNames;
    std::size_t FNumber = 0;
};

// Puts the item's symbol on the next `copies` labels, or leaves those
// labels empty when the symbol cannot be made; `item` then says why.
// Returns how many of the caption's characters no installed font has.
// Throws what the PDF throws, which ends the run.
int PlaceItem(TLabelSheetDocument& sheet, const TSymbolLook& look, bool strict, const std::string& caption,
              int copies, TItemOutcome& item) {
    if (!item.failed()) NoteDroppedCharacters(item, look.encoding, strict);
    TRgbImage bitmap;
    if (!item.failed()) {
        try {
            TLogoFit fit;
            bitmap = MakeModuleBitmap(look, item.text, &fit);
            NoteLogoFit(item, fit, strict);
        } catch (const DataTooLongError& error) {
            item.error = error.what();
            item.tooLong = true;
        } catch (const Error& error) {
            item.error = error.what();
        }
    }
    int boxes = 0;
    for (int copy = 0; copy < copies; ++copy) {
        if (item.failed()) sheet.Skip();
        else boxes = sheet.Place(look, bitmap, caption);
    }
    return boxes;
}

// Said once a run: every later caption with such characters prints them alike.
std::string CaptionBoxesWarning(std::size_t itemNumber) {
    return "The caption of item " + std::to_string(itemNumber) +
           " holds characters that no installed font has; they print as boxes, there and in any later caption "
           "that holds them. Fonts such as fonts-noto-cjk (Chinese, Japanese, Korean) and fonts-noto-color-emoji "
           "have them.";
}

// The sheet's title names the paper as the command line does.
TDocumentInfo SheetInfo(const TBatchOptions& options, const TSymbolLook& look) {
    return {DocumentTitle(u"Labels " + FromUtf8(*options.sheet)), look.creator};
}

std::string SheetSummaryLine(const TFolderSaveSummary& summary, int pages, const fs::path& file, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    return std::to_string(summary.written) + " placed, " + std::to_string(summary.failed) + " failed, on " +
           std::to_string(pages) + (pages == 1 ? " page" : " pages") + " of " + Quoted(file) + " in " + time;
}

} // namespace

int RunLabelSheet(const TBatchOptions& options, const TSymbolLook& look, const std::u16string& fileNameTemplate,
                  TBatchInputs& inputs, std::ostream& out, TRunReport& report) {
    std::optional<TLabelSheetDocument> sheet;
    // The PDF is written to a path: for standard output, one of its own first.
    std::optional<TStagedOutputFile> staged;
    const bool toStandardOutput = IsStandardOutputTarget(options.folder);
    try {
        if (options.fileNameTemplate && (!options.caption || options.caption->source != TCaptionSource::kName)) {
            throw Error("--template names the captions of --caption name; a sheet has no other names.");
        }
        const TLabelCatalogue& catalogue = InstalledLabelCatalogue();
        // A template file of the user's that could not be read may be why a
        // product is missing.
        for (const std::string& problem : catalogue.Problems()) report.Warning("Label templates skipped: " + problem);
        const TLabelLayout layout = ChooseSheetLayout(options, catalogue);
        if (toStandardOutput) {
            staged.emplace("labels.pdf");
        } else {
            RequirePdfTarget(options);
        }
        sheet.emplace(staged ? staged->path() : options.folder, layout,
                      TLabelStyle{options.caption ? options.caption->Lines() : 0, options.outline, options.cropMarks},
                      options.firstLabel - 1, SheetInfo(options, look));
    } catch (const Error& error) {
        return report.Refuse(error.what());
    }

    report.StartItems(inputs.Count(), OutputShownAs(options.folder));
    TCaptions captions(options.caption, fileNameTemplate);
    TFolderSaveSummary summary;
    const TInterruptWatch interrupt;
    bool boxesWarned = false;
    try {
        while (!interrupt.Requested()) {
            std::optional<TListItem> listed = inputs.Take();
            if (!listed) break;
            TItemOutcome item;
            item.number = summary.written + summary.failed + 1;
            item.text = std::move(listed->text);
            NoteTextCut(*listed, item);
            const int boxes = PlaceItem(*sheet, look, options.strict, captions.Next(item.text, listed->row),
                                        options.copies, item);
            if (boxes > 0 && !boxesWarned) {
                report.Warning(CaptionBoxesWarning(item.number));
                boxesWarned = true;
            }
            ++(item.failed() ? summary.failed : summary.written);
            report.ItemEnded(item);
        }
        report.ItemsOver();
        report.Warnings(inputs.TakeWarnings());
        // Half a list on paper is no use: the PDF is not written.
        if (interrupt.Requested()) return report.Ended(summary, "nothing was written; ");
        sheet->Commit();
        if (staged) staged->CopyTo(out);
    } catch (const Error& error) {
        return report.Fail(error.what());
    }
    report.Summary(SheetSummaryLine(summary, sheet->Pages(), OutputShownAs(options.folder), report.Seconds()));
    return report.Ended(summary);
}

} // namespace plenquor
