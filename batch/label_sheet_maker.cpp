/*
 * Checks and sizes a label sheet request, parses caption text, and places list items one at a time
 * onto a TLabelSheet. The maker's constructor opens the sheet with the request's layout, caption
 * style and title, skipping the labels before firstLabel. Each Place call then numbers the item,
 * works out its caption, makes its symbol bitmap and lays it on the next `copies` labels, or skips
 * those labels when the item failed. Caption numbers and names follow the folder save's counting
 * through FNumber and FNames, so Place must see every item of the list, in order.
 */
#include "batch/label_sheet_maker.h"

#include "batch/file_name_template.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "labels/label_arrangement.h"
#include "render/document_info.h"
#include "render/symbol_picture.h"

#include <algorithm>

namespace plenquor {
namespace {

// A vCard or any text of several lines has room for one on a label.
std::u16string FirstLine(const std::u16string& text) { return text.substr(0, text.find_first_of(u"\r\n")); }

// A line of the template stays one line, whatever its keywords bring.
std::u16string OneLine(std::u16string text) {
    // Carriage returns and line feeds brought by expanded keywords become blanks, so each template
    // line adds exactly one caption line.
    std::replace_if(text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    return text;
}

TLabelStyle StyleOf(const TLabelSheetRequest& request) {
    // Only a template caption can span several lines; a text or name caption takes one line, and
    // no caption takes none.
    return {request.caption ? request.caption->Lines() : 0, request.outlines, request.cropMarks};
}

TDocumentInfo InfoOf(const TLabelSheetRequest& request) {
    // The sheet name gets the prefix "Labels " and goes through DocumentTitle, together with the
    // look's creator.
    return {DocumentTitle(u"Labels " + FromUtf8(request.sheetName)), request.look.creator};
}

} // namespace

std::optional<TCaption> ParseCaptionText(const std::string& text) {
    // Only the keyword names "text" and "name" are matched in lower case; a template keeps its
    // letters as typed, because its lines are cut from `text`, not from `name`.
    const std::string name = AsciiLowerCase(text);
    if (name.empty() || name == "text") return TCaption{TCaptionSource::kText, {}};
    if (name == "name") return TCaption{TCaptionSource::kName, {}};
    // Text without a '<' is refused rather than taken as a caption, and so is invalid UTF-8.
    if (text.find('<') == std::string::npos || !IsValidUtf8(text)) return std::nullopt;
    TCaption caption{TCaptionSource::kTemplate, {}};
    std::string line;
    // The loop runs one past the end so that the last line is pushed too. Example:
    // "<name>\n<number>", with a typed backslash and n, gives the two lines "<name>" and
    // "<number>". A trailing break adds an empty last line, which counts toward kMaxCaptionLines.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        const bool typedBreak = text.compare(at, 2, "\\n") == 0;
        if (at == text.size() || text[at] == '\n' || typedBreak) {
            caption.lines.push_back(FromUtf8(line));
            line.clear();
            if (typedBreak) ++at;
        } else {
            line += text[at];
        }
    }
    if (caption.lines.size() > static_cast<std::size_t>(kMaxCaptionLines)) return std::nullopt;
    return caption;
}

std::optional<std::string> LabelSheetProblem(const TLabelSheetRequest& request, const std::string& firstLabelOption) {
    const TLabelLayout& layout = request.layout;
    // Only the first label is measured, and its size is the one the message names.
    const TRectMm label = layout.Labels()[0];
    const int captionLines = request.caption ? request.caption->Lines() : 0;
    // The symbol's width that remains after room for the caption lines must reach
    // kMinLabelSymbolMm.
    if (ArrangeLabel(LabelPrintArea(label, layout), captionLines).symbol.width < kMinLabelSymbolMm) {
        return "Labels of " + LengthText(label.width) + " x " + LengthText(label.height) +
               " mm leave no room for a symbol of " + LengthText(kMinLabelSymbolMm) + " mm" +
               (captionLines > 0 ? " and its caption." : ".");
    }
    const int labels = layout.LabelsPerSheet();
    // The range checks come after the room check, so a layout too small for a symbol is reported
    // first.
    if (request.firstLabel < 1) {
        return firstLabelOption + " takes a whole number from 1 to " + std::to_string(labels) +
               ", the labels of a sheet.";
    }
    if (request.firstLabel > labels) {
        return firstLabelOption + " " + std::to_string(request.firstLabel) + " is beyond the " +
               std::to_string(labels) + " labels of a sheet.";
    }
    return std::nullopt;
}

std::string CaptionBoxesWarning(std::size_t itemNumber) {
    return "The caption of item " + std::to_string(itemNumber) +
           " holds characters that no installed font has; they print as boxes, there and in any later caption "
           "that holds them. Fonts such as fonts-noto-cjk (Chinese, Japanese, Korean) and fonts-noto-color-emoji "
           "have them.";
}

int LabelSheetPages(const TLabelSheetRequest& request, std::size_t items) {
    const std::size_t perSheet = static_cast<std::size_t>(request.layout.LabelsPerSheet());
    // Labels skipped before firstLabel count as used. Example: 21 labels per sheet, firstLabel 5,
    // 10 items and 2 copies give used = 4 + 20 = 24, and (24 + 20) / 21 gives 2 pages.
    const std::size_t used = static_cast<std::size_t>(request.firstLabel - 1) +
                             items * static_cast<std::size_t>(std::max(1, request.copies));
    // A list with no items still yields one page.
    return static_cast<int>(std::max<std::size_t>(1, (used + perSheet - 1) / perSheet));
}

std::size_t ItemsOnFirstPage(const TLabelSheetRequest& request) {
    const std::size_t free = static_cast<std::size_t>(request.layout.LabelsPerSheet() - (request.firstLabel - 1));
    const std::size_t copies = static_cast<std::size_t>(std::max(1, request.copies));
    // The count rounds up, so an item whose copies start on the first page counts. Example: 21
    // labels per sheet, firstLabel 5 and 2 copies leave 17 free labels, which gives 9 items; the
    // ninth item's second copy falls on page 2.
    return (free + copies - 1) / copies;
}

TLabelSheetMaker::TLabelSheetMaker(const std::filesystem::path& file, const TLabelSheetRequest& request)
    : FRequest(request),
      FSheet(OpenLabelSheet(file, request.layout, StyleOf(request), request.firstLabel - 1, InfoOf(request))),
      FNames(request.fileNameTemplate) {}

TLabelSheetMaker::TLabelSheetMaker(TByteSink& out, const TLabelSheetRequest& request)
    : FRequest(request),
      FSheet(OpenLabelSheet(out, request.layout, StyleOf(request), request.firstLabel - 1, InfoOf(request))),
      FNames(request.fileNameTemplate) {}

std::string TLabelSheetMaker::NextCaption(const std::u16string& text, const TTableRow& row) {
    // Counted for every item, failed ones too, so that names and numbers run
    // on as a folder save gives them.
    ++FNumber;
    // FNumber has already moved on for an item without a caption; FNames moves on only for name
    // captions, through its own count.
    if (!FRequest.caption) return {};
    switch (FRequest.caption->source) {
    case TCaptionSource::kName: return ToUtf8(FNames.Next(text, row));
    case TCaptionSource::kText: return ToUtf8(FirstLine(text));
    case TCaptionSource::kTemplate: break;
    }
    // Template lines are expanded with FNumber after the increment, which matches the item.number
    // that Place set.
    std::u16string lines;
    for (const std::u16string& line : FRequest.caption->lines) {
        if (!lines.empty()) lines += u'\n';
        lines += OneLine(ExpandKeywords(line, text, FNumber, row));
    }
    return ToUtf8(lines);
}

TPlacedLabel TLabelSheetMaker::Place(const TListItem& listed) {
    TPlacedLabel placed;
    TItemOutcome& item = placed.item;
    // NextCaption increments FNumber below, so FNumber + 1 is this item's number before that call.
    item.number = FNumber + 1;
    item.text = listed.text;
    item.row = listed.row;
    NoteTextCut(listed, item);
    const std::string caption = NextCaption(item.text, listed.row);
    const TSymbolLook& look = FRequest.look;
    // Each later step runs only while the item has not failed; a symbol too long for its encoding
    // is marked tooLong, which is what ItemsNotMadeMessage reports.
    if (!item.failed()) NoteDroppedCharacters(item, look.encoding, FRequest.strict);
    TRgbImage bitmap;
    if (!item.failed()) {
        try {
            TLogoFit fit;
            bitmap = MakeModuleBitmap(look, item.text, &fit);
            NoteLogoFit(item, fit, FRequest.strict);
        } catch (const DataTooLongError& error) {
            item.error = error.what();
            item.tooLong = true;
        } catch (const Error& error) {
            item.error = error.what();
        }
    }
    // What the PDF throws ends the run.
    for (int copy = 0; copy < FRequest.copies; ++copy) {
        // A failed item still uses up its labels and leaves them empty, so later items keep their
        // places; missingGlyphs keeps the count from the last copy placed.
        if (item.failed()) FSheet->Skip();
        else placed.missingGlyphs = FSheet->Place(look, bitmap, caption);
    }
    return placed;
}

} // namespace plenquor
