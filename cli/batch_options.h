#pragma once
// plenquor-batch's command line: what it may say, and what it said.
#include "cli/batch_sheet_options.h"
#include "batch/folder_save.h"
#include "cli/color_text.h"
#include "core/text_encoding.h"
#include "qr/encoding.h"
#include "render/picture.h"
#include "render/picture_file.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plenquor {

// Each option that was given; the others come from settings.ini.
struct TBatchOptions {
    std::vector<std::string> texts;           // --text: one item each, before the inputs' items
    std::vector<std::string> inputs;          // files, "-" for standard input
    std::optional<TTextEncoding> inputEncoding;  // automatic when not given
    std::filesystem::path folder;
    std::optional<std::u16string> fileNameTemplate;
    std::optional<TPictureFormat> format;
    std::optional<TPictureSize> size;         // --size WxH
    std::optional<int> pixelsPerModule;       // --pps N
    std::optional<TQRCodeEncoding> encoding;
    std::optional<int> margin;                // --margin, or --quiet-zone N
    std::optional<TColorWithAlpha> color;
    std::optional<TColorWithAlpha> background;
    std::optional<TQRECLevel> level;
    std::optional<int> dotsPerInch;
    std::optional<std::filesystem::path> logo;
    std::optional<int> logoRatio;
    unsigned jobs = 0;                        // 0: one per core
    std::optional<std::filesystem::path> manifest;
    std::optional<std::filesystem::path> settings;
    bool dryRun = false;
    bool strict = false;                      // an item whose encoding leaves characters out fails
    bool quiet = false;

    // Tables: with a text column every input is a table, one item per row.
    std::optional<std::u16string> textColumn;  // --column: a header name or a number from 1
    std::optional<std::u16string> nameColumn;  // --name-column: the file names, as --template "<column:NAME>"
    bool noHeader = false;                     // the first row is a row like the others
    char16_t delimiter = u',';
    std::u16string worksheet;                  // --worksheet: of .xlsx and .ods inputs; empty: the first

    bool verify = false;                      // every picture is read back before it counts as written
    std::optional<TShard> shard;              // only this share of the items is made
    std::optional<std::filesystem::path> listing;  // names taken in the folder before the run, one per line

    // Label sheets: with a sheet, one PDF of every item's symbol laid on
    // label paper, written to `folder` as a file.
    std::optional<std::string> sheet;         // a paper, a label product, or kCustomSheet, as typed
    std::optional<TLabelGrid> grid;           // labels across and down a paper or a custom sheet
    std::optional<double> pageMargin;         // mm around a paper's labels
    std::optional<TCaption> caption;          // none: no caption
    int firstLabel = 1;                       // of the first sheet, 1-based
    int copies = 1;                           // labels of each item, in a row
    bool outline = false;                     // every label's edge drawn
    bool cropMarks = false;                   // marks in the page's margins in line with the labels' edges
    // A custom sheet's geometry, mm.
    std::optional<TLengthPair> labelSize;     // --label WxH
    std::optional<TLengthPair> pitch;         // --pitch DXxDY
    std::optional<TLengthPair> origin;        // --origin X0,Y0: the first label's corner
    std::optional<TLengthPair> page;          // --page

    // --list-sheets [WORD]: the label products are listed, nothing is made.
    std::optional<std::string> listSheets;
};

// The options to run with; or, when the command line asked for the help or
// the version, or was wrong, the exit status, after the text was written to
// `out` (help, version) or `err` (what is wrong, 2).
std::variant<TBatchOptions, int> ParseBatchCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                       std::ostream& err);

// The delimiter a --delimiter value names: one ASCII punctuation character
// other than a double quote, or "tab"; nothing otherwise.
std::optional<char16_t> ParseDelimiterText(const std::string& text);

} // namespace plenquor
