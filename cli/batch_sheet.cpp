#include "cli/batch_sheet.h"

#include "batch/folder_save.h"
#include "batch/label_sheet_maker.h"
#include "cli/batch_interrupt.h"
#include "cli/batch_messages.h"
#include "cli/batch_sheet_layout.h"
#include "cli/batch_sheet_products.h"
#include "cli/standard_output_target.h"
#include "core/errors.h"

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

std::string SheetSummaryLine(const TFolderSaveSummary& summary, int pages, const fs::path& file, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    return std::to_string(summary.written) + " placed, " + std::to_string(summary.failed) + " failed, on " +
           std::to_string(pages) + (pages == 1 ? " page" : " pages") + " of " + Quoted(file) + " in " + time;
}

} // namespace

int RunLabelSheet(const TBatchOptions& options, const TSymbolLook& look, const std::u16string& fileNameTemplate,
                  TBatchInputs& inputs, std::ostream& out, TRunReport& report) {
    std::optional<TLabelSheetMaker> sheet;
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
        TLabelSheetRequest request;
        request.layout = ChooseSheetLayout(options, catalogue);
        request.sheetName = ChosenSheetName(options, catalogue);
        request.look = look;
        request.caption = options.caption;
        request.fileNameTemplate = fileNameTemplate;
        request.firstLabel = options.firstLabel;
        request.copies = options.copies;
        request.outlines = options.outline;
        request.cropMarks = options.cropMarks;
        request.strict = options.strict;
        if (toStandardOutput) {
            staged.emplace("labels.pdf");
        } else {
            RequirePdfTarget(options);
        }
        sheet.emplace(staged ? staged->path() : options.folder, request);
    } catch (const Error& error) {
        return report.Refuse(error.what());
    }

    report.StartItems(inputs.Count(), OutputShownAs(options.folder));
    TFolderSaveSummary summary;
    const TInterruptWatch interrupt;
    bool boxesWarned = false;
    try {
        while (!interrupt.Requested()) {
            std::optional<TListItem> listed = inputs.Take();
            if (!listed) break;
            const TPlacedLabel placed = sheet->Place(*listed);
            if (placed.missingGlyphs > 0 && !boxesWarned) {
                report.Warning(CaptionBoxesWarning(placed.item.number));
                boxesWarned = true;
            }
            ++(placed.item.failed() ? summary.failed : summary.written);
            report.ItemEnded(placed.item);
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
