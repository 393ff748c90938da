/*
 * Builds plenquor-batch's command-line parser with CLI11 and turns argv into a TBatchOptions or an
 * exit status. Each Add...Options function registers one group of options on the same app, writing
 * straight into the shared options struct through references and callbacks, so the struct must
 * outlive parsing. ParseBatchCommandLine registers the groups in help order and parses. It answers
 * --list-sheets, --help and --version early, requires a folder and an item source only after
 * CLI11's own checks, then fixes a square picture size for sheets and resolves --shard against the
 * environment.
 */
#include "cli/batch_options.h"

#include "app/option_tables.h"
#include "app/program_identity.h"
#include "batch/file_name_template.h"
#include "cli/batch_exit_status.h"
#include "cli/batch_messages.h"
#include "cli/batch_shard.h"
#include "cli/batch_sheet_products.h"
#include "cli/help_formatter.h"
#include "cli/size_text.h"
#include "core/text.h"
#include "core/text_encoding.h"
#include "core/utf.h"
#include "render/resolution.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <memory>
#include <ostream>
#include <utility>

namespace plenquor {
namespace {

// The names of a table's choices, in table order.
template <typename Value, std::size_t N>
std::vector<std::string> Names(const std::array<TOptionChoice<Value>, N>& table) {
    // Collects each choice's batchName, the spelling the command line accepts; the same list feeds
    // both the membership check and the value name shown in the help.
    std::vector<std::string> names;
    for (const auto& choice : table) names.emplace_back(choice.batchName);
    return names;
}

// A name of the table's, in any letter case; its value goes to `target`.
template <typename Value, std::size_t N, typename Target>
CLI::Option* AddNamedOption(CLI::App& app, const std::string& flags, Target& target,
                            const std::array<TOptionChoice<Value>, N>& table, const std::string& help) {
    // Runs only after the IsMember transform below has accepted the name in some letter case, so
    // the table lookup is taken to succeed and is dereferenced at once.
    const auto choose = [&target, &table](const std::string& name) { target = ChoiceByBatchName(table, name)->value; };
    const std::vector<std::string> names = Names(table);
    std::string choices;
    // Joins the names with "|": names a, b and c show as "a|b|c".
    for (const std::string& name : names) choices += (choices.empty() ? "" : "|") + name;
    // The choices as the value's name, as --shard K/N|auto/N|auto shows its
    // forms: one word that the help does not break.
    return app.add_option_function<std::string>(flags, choose, help)
        ->transform(CLI::IsMember(names, CLI::ignore_case).description(""))
        ->type_name(choices);
}

// A value that `parse` reads; any other is refused with "expected ...".
template <typename Value>
CLI::Validator CheckedBy(std::optional<Value> (*parse)(const std::string&), const std::string& expected) {
    // CLI11 treats an empty string as success and any other string as the error message, so a
    // refused --size reads "expected WxH, such as 1000x1000". The empty description keeps the
    // check out of the help.
    return CLI::Validator(
        [parse, expected](std::string& text) { return parse(text) ? std::string() : "expected " + expected; },
        "");
}

// Any `Number` as the option reads it; its range is held against the sheet
// once that is known (ChooseSheetLayout). `shown` follows the type's name
// in the help.
template <typename Number>
CLI::Validator NumberCheck(const std::string& expected, const std::string& shown) {
    return CLI::Validator(
        [expected](std::string& text) {
            // Only the conversion is tested and the number is discarded: with Number = int, "3"
            // passes while "2.5" or "x" are refused; whether 0 or a negative value fits is decided
            // by the sheet layout.
            Number number;
            return CLI::detail::lexical_cast(text, number) ? std::string() : "expected " + expected;
        },
        shown);
}

// A value that `parse` reads, into `target`; any other is refused with
// "expected ...".
template <typename Value, typename Target>
CLI::Option* AddParsedOption(CLI::App& app, const std::string& flags, Target& target,
                             std::optional<Value> (*parse)(const std::string&), const std::string& expected,
                             const std::string& help) {
    // Parses the text a second time; CLI11 runs the check added here before this callback, so text
    // that reaches it is known to parse and the result is dereferenced directly.
    const auto read = [&target, parse](const std::string& text) { target = *parse(text); };
    return app.add_option_function<std::string>(flags, read, help)->check(CheckedBy(parse, expected));
}

// A file; an empty path is as if the option were not given.
CLI::Option* AddFileOption(CLI::App& app, const std::string& flags, std::optional<std::filesystem::path>& target,
                           const std::string& help) {
    const auto read = [&target](const std::string& path) {
        if (!path.empty()) target = path;
    };
    return app.add_option_function<std::string>(flags, read, help);
}

// "<number>, <number:N> (N digits at least), <text>, ...": what every item
// has first, then what a vCard gives, then what a table row gives.
std::string TemplateKeywords() {
    // Makes three passes over kFileNameKeywords, one per source, so the list comes grouped as
    // item, vCard, table row while each group keeps the table's order.
    std::string keywords;
    for (const TKeywordSource source : {TKeywordSource::kItem, TKeywordSource::kVCard, TKeywordSource::kTableRow}) {
        for (const TFileNameKeyword& keyword : kFileNameKeywords) {
            if (keyword.source != source) continue;
            if (!keywords.empty()) keywords += ", ";
            keywords += ToUtf8(keyword.keyword);
            if (!keyword.batchHelpNote.empty()) keywords += " (" + std::string(keyword.batchHelpNote) + ")";
        }
    }
    return keywords;
}

// The closing text of --help, after the options; it describes the run's rules in prose and is not
// checked against them.
constexpr const char* kFooter = R"(Inputs: a ".vcf" file gives one item per vCard, a ".csv" file one vCard per
row (the vCard CSV table), any other file one item per non-empty line; "-"
reads lines from standard input. With --column every input is a table
instead (RFC 4180 CSV: quoted fields may hold delimiters, quotes and line
breaks; a byte-order mark and CR LF or LF line ends are fine; ".xlsx" and
".ods" files give their first sheet, or --worksheet's, each cell as the sheet
shows it): one item per row with text in that column, named by --name-column
or by <column:NAME> in the template. Options not given are taken from the
program's settings.ini (or --settings FILE), which is never written.

--encoding names what goes into the symbols. Against the desktop program's
Encoding menu: auto = "Auto", numeric = "Numeric", alphanumeric =
"Alphanumeric", iso-8859-1 = "ISO 8859-1", utf-8 = "UTF-8-BOM" (UTF-8 without
a byte-order mark), utf-8-bom = "UTF-8" (UTF-8 after a byte-order mark).

--input-encoding for every input (text, .vcf, .csv and -), against the
"Load..." dialog: ansi = "ANSI" (Windows-1252), ascii = "ASCII", unicode =
"Unicode" (UTF-16 LE), big-endian-unicode = "Big Endian Unicode" (UTF-16 BE),
utf-8 = "UTF-8" (strict), utf-7 = "UTF-7"; auto (the default) reads UTF-8,
else Windows-1252. A byte-order mark always wins. An input that gives no item
is refused.

numeric, alphanumeric and iso-8859-1 leave out the characters they cannot
hold, as the desktop program does: each such item is written with a warning
naming how many, or fails under --strict.

--manifest FILE replaces only a regular file that the run neither reads nor
writes (not an input, not a picture name in the folder); "-" writes it to
standard output.

--sheet lays the symbols on label paper in list order, row by row, and writes
one PDF: -o names that file. A label product is named by its part alone when
no other brand has it, or by brand and part ("Avery 5160", "Herma 4283"), in
any letter case; --list-sheets [WORD] lists them, from the label template
database of the package glabels-data and the user's
~/.config/libglabels/templates (five Avery products are known without it).
A4 and Letter are divided inside --page-margin into the --grid's labels
without gaps. --sheet custom takes --label WxH, --grid CxR and --page, and
--pitch and --origin when the labels have gaps or do not sit centred.
--caption name sets the --template's name under each symbol; an item too
long for a symbol leaves its label empty.
Example: plenquor-batch --sheet L7160 --caption -o labels.pdf items.txt

-o FILE.zip writes the pictures (and --manifest, by its file name) into one
ZIP archive instead of a folder, in list order, as they are made.

-o - writes to the standard output, as qrencode -o - does: the picture of a
single item as it is, the pictures of several items as one ZIP stream (as
-o FILE.zip would hold them), the PDF of --sheet. A terminal is refused.
Example: plenquor-batch -o - -t "Hello World" > hello.png

--shard K/N makes only items K, K+N, K+2N, ... of the list, while naming
every item as one run into an empty folder would (or against --listing, the
names the folder held before the runs began): N runs with the same list and
options write, together, exactly the files of one run, and a name found taken
fails its item instead of replacing a file, unless it holds exactly the
item's picture: a shard run again keeps what its first attempt wrote. Join
their manifests in list order with:
plenquor-batch merge-manifests -o all.csv shard-*.csv

Exit status: 0 every item written, 1 some items not written, 2 usage error,
130 interrupted (Ctrl+C or SIGTERM: the pictures in flight are finished, the
manifest and the summary written; a second Ctrl+C ends at once).
Example: plenquor-batch -o labels --template "Label <number>" items.txt)";

// The inputs and how they are decoded. The inputs, like the folder, are
// required only after parsing, so that an unknown option is named as such
// rather than hiding behind a missing folder.
void AddInputOptions(CLI::App& app, TBatchOptions& options) {
    app.add_option("inputs", options.inputs, "text, .vcf or .csv files; - for standard input (required unless --text)")
        ->type_name("FILE...");
    // expected(1) with allow_extra_args(false) makes each --text take exactly one word, so the
    // words after it stay inputs; TakeAll keeps every repetition, in command-line order, rather
    // than only the last.
    app.add_option("-t,--text", options.texts, "one item of this text, before the inputs' items; may be repeated")
        ->type_name("TEXT")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::Validator(
            [](std::string& text) {
                // Tested before UTF-8 validity, since an empty string is valid UTF-8 and would
                // otherwise pass.
                if (text.empty()) return std::string("an empty text makes no symbol");
                return IsValidUtf8(text) ? std::string() : std::string("expected UTF-8 text");
            },
            ""));
    // Stored only when given; otherwise inputEncoding stays empty, which the struct treats as
    // automatic.
    AddNamedOption(app, "--input-encoding", options.inputEncoding, kTextEncodingChoices,
                   "how the inputs are decoded (see below)");
}

// Where the pictures go, their names and their format.
void AddOutputOptions(CLI::App& app, TBatchOptions& options) {
    // Not marked required: an absent -o leaves the path empty, which ParseBatchCommandLine turns
    // into a missing --folder error after CLI11 has checked every other option.
    app.add_option("-o,--folder", options.folder, "the folder to write into, made when missing (required); FILE.zip: one ZIP archive; "
                   "-: the standard output; with --sheet, the PDF file")
        ->type_name("DIR");
    // Stored as UTF-16; the keyword list in its help comes from TemplateKeywords, so it stays in
    // step with the keyword table.
    app.add_option_function<std::string>(
        "--template", [&options](const std::string& text) { options.fileNameTemplate = FromUtf8(text); },
        "file names, such as \"" + ToUtf8(DefaultOutputFilename) + "\"; keywords " + TemplateKeywords());
    AddNamedOption(app, "--format", options.format, kPictureFormatChoices, "picture format");
}

// How each symbol looks.
void AddLookOptions(CLI::App& app, TBatchOptions& options) {
    // Kept so --pps can exclude it: a fixed size and a per-module size both set the picture's
    // dimensions, and giving both fails the parse.
    auto* sizeOption = AddParsedOption(app, "--size", options.size, ParseSizeText, "WxH, such as 1000x1000",
                                       "pictures of W x H pixels (fixed size)")
                           ->type_name("WxH");
    app.add_option("--pps", options.pixelsPerModule, "N pixels per module instead of a fixed size")
        ->type_name("N")
        ->check(CLI::Range(look::kMinPixelsPerModule, look::kMaxPixelsPerModule))
        ->excludes(sizeOption);
    AddNamedOption(app, "--encoding", options.encoding, kQREncodingChoices, "how the text is encoded (see below)");
    // --margin by name and --quiet-zone by count both write options.margin; the exclusion makes
    // giving both a usage error.
    auto* marginOption =
        AddNamedOption(app, "--margin", options.margin, kMarginChoices, "quiet zone of 0, 1 or 2 modules");
    app.add_option("--quiet-zone", options.margin, "quiet zone of N modules on each side (the standard asks for 4)")
        ->type_name("N")
        ->check(CLI::Range(0, look::kMaxQuietZone))
        ->excludes(marginOption);
    AddNamedOption(app, "--level", options.level, kLevelChoices, "error correction L, M, Q or H, in either letter case (default L, H with a logo)");
    // One phrase serves as the error's "expected ..." text and as the help, for both colour
    // options.
    const std::string colorForms = "a name such as black or navy, #RRGGBB, RRGGBB or #RRGGBBAA";
    AddParsedOption(app, "--color", options.color, ParseColorText, colorForms,
                    "colour of the dark modules: " + colorForms)
        ->type_name("COLOR");
    AddParsedOption(app, "--background", options.background, ParseColorText, colorForms + ", or transparent",
                    "colour of the light modules and the quiet zone (default white); "
                    "transparent, or an alpha in #RRGGBBAA, where the format has it")
        ->type_name("COLOR");
    app.add_option("--dpi", options.dotsPerInch, "resolution stated in PNG, JPEG and BMP files; the size in mm of SVG, PDF and EPS pictures")
        ->type_name("N")
        ->check(CLI::Range(kMinDotsPerInch, kMaxDotsPerInch));
    // Goes through AddFileOption, so --logo "" leaves no logo set.
    AddFileOption(app, "--logo", options.logo, "a PNG laid over the centre; symbols are then made at level H")
        ->type_name("FILE.png");
    app.add_option("--logo-ratio", options.logoRatio, "logo size in percent of the picture")
        ->type_name("N")
        ->check(CLI::Range(look::kMinLogoRatio, look::kMaxLogoRatio));
}

// How the run goes: its threads, what it writes beside the pictures, what
// it says.
void AddRunOptions(CLI::App& app, TBatchOptions& options) {
    // The range starts at 1, so the struct's 0, one job per CPU, can only come from leaving the
    // option out.
    app.add_option("-j,--jobs", options.jobs, "pictures made at once (default: one per CPU the process may use, after its affinity mask and "
                   "cgroup quota)")
        ->type_name("N")
        ->check(CLI::Range(1, 1024));
    // The path "-" is stored as given; IsStandardOutputManifest recognises it later.
    AddFileOption(app, "--manifest", options.manifest,
                  "also write a CSV of number, file name and text per item; - for standard output")
        ->type_name("FILE.csv");
    app.add_flag("--dry-run", options.dryRun, "print the file names, write nothing");
    app.add_flag("--strict", options.strict,
                 "an item whose encoding leaves characters out, or whose logo hides more than its symbol "
                 "restores, fails instead of being written");
    app.add_flag("-q,--quiet", options.quiet, "no progress bar and no summary; errors still show");
}

// Label sheets: one PDF instead of a picture per item.
void AddSheetOptions(CLI::App& app, TBatchOptions& options) {
    // Kept for the needs() of the sheet-only options below. --sheet refuses per-picture options,
    // including --size, which ParseBatchCommandLine sets itself for a sheet.
    auto* sheetOption =
        app.add_option("--sheet", options.sheet,
                       "lay the symbols on label paper, into one PDF that -o names: a label product (\"Avery 5160\", "
                       "\"L7651\"; see --list-sheets), A4 or Letter divided by --grid, or custom (see below)")
            ->type_name("NAME")
            ->excludes("--format")
            ->excludes("--size")
            ->excludes("--pps")
            ->excludes("--dpi")
            ->excludes("--dry-run")
            ->excludes("--manifest");
    // expected(0, 1) lets the word be left out; whenever the callback runs it sets listSheets, and
    // ParseBatchCommandLine then lists the products and returns before anything else is required.
    app.add_option_function<std::string>(
           "--list-sheets", [&options](const std::string& word) { options.listSheets = word; },
           "list the label products --sheet knows (brand, part, page, labels per sheet, label size), those with "
           "WORD in any letter case only; nothing is made")
        ->type_name("[WORD]")
        ->expected(0, 1);
    // Like every sheet option after it, --grid needs --sheet: given without it, the parse fails.
    AddParsedOption(app, "--grid", options.grid, ParseGridText, "CxR, such as 3x8",
                    "labels across and down A4, Letter or a custom sheet")
        ->type_name("CxR")
        ->needs(sheetOption);
    // "NONNEGATIVE" is only the help's wording; this check accepts any double, a negative one
    // included.
    app.add_option("--page-margin", options.pageMargin, "mm of A4 or Letter left around the grid (default 10)")
        ->type_name("MM")
        ->check(NumberCheck<double>("a length in mm, such as 10", "NONNEGATIVE"))
        ->needs(sheetOption);
    const std::string lengths = "such as 63.5x38.1 (mm) or 2.625inx1in";
    AddParsedOption(app, "--label", options.labelSize, ParseLengthPairText, "WxH, " + lengths,
                    "a custom sheet's label size")
        ->type_name("WxH")
        ->needs(sheetOption);
    AddParsedOption(app, "--pitch", options.pitch, ParseLengthPairText, "DXxDY, " + lengths,
                    "a custom sheet's distance from one label's corner to the next one's, across and down "
                    "(default: the label size)")
        ->type_name("DXxDY")
        ->needs(sheetOption);
    AddParsedOption(app, "--origin", options.origin, ParseOriginText, "X0,Y0, such as 7.2,15.1 (mm)",
                    "a custom sheet's first label's top-left corner (default: the labels centred)")
        ->type_name("X0,Y0")
        ->needs(sheetOption);
    AddParsedOption(app, "--page", options.page, ParsePageText, "A4, Letter or WxH, " + lengths,
                    "a custom sheet's page")
        ->type_name("A4|Letter|WxH")
        ->needs(sheetOption);
    // expected(0, 1) lets --caption stand alone, as its help describes; a word after it is read by
    // ParseCaptionText.
    AddParsedOption(app, "--caption", options.caption, ParseCaptionText,
                    "text, name, or a template of keywords of up to three lines (a lone --caption takes the word "
                    "after it)",
                    "under each symbol: the item's text, its file name as --template gives it, or a template of "
                    "up to three lines apart at \\n, such as \"<column:name>\\n<column:price>\" (--caption alone: "
                    "text)")
        ->type_name("[text|name|TEMPLATE]")
        ->expected(0, 1)
        ->needs(sheetOption);
    // "POSITIVE" is only help text: the check asks for a whole number, so 0 or -3 pass here and
    // are weighed against the sheet later.
    app.add_option("--first", options.firstLabel, "start on label N of the first sheet, counted by rows")
        ->type_name("N")
        ->check(NumberCheck<int>("a whole number from 1, a label of the sheet", "POSITIVE"))
        ->needs(sheetOption);
    // Unlike --first, the copies are bounded at parse time, from 1 to kMaxCopies.
    app.add_option("--copies", options.copies, "N labels of each item, one after the other")
        ->type_name("N")
        ->check(CLI::Range(1, kMaxCopies))
        ->needs(sheetOption);
    app.add_flag("--outline", options.outline, "draw every label's edge, for a test print")->needs(sheetOption);
    app.add_flag("--crop-marks", options.cropMarks, "mark the labels' edges in the page's margins, for a cutter")
        ->needs(sheetOption);
}

// Where the options not given come from.
void AddSettingsOption(CLI::App& app, TBatchOptions& options) {
    AddFileOption(app, "--settings", options.settings, "read the options not given from this settings.ini")
        ->type_name("FILE");
}

// Tables: every input read as one, an item per row.
void AddTableOptions(CLI::App& app, TBatchOptions& options) {
    // Stored even when the text is empty; giving it together with --text fails the parse.
    auto* columnOption =
        app.add_option_function<std::string>(
               "--column", [&options](const std::string& column) { options.textColumn = FromUtf8(column); },
               "read every input as a table (CSV, or a sheet of an .xlsx or .ods workbook): one item per row, its "
               "text from this column, a header name or a number from 1")
            ->type_name("NAME|N")
            ->excludes("--text");
    // Unlike --column, an empty value is ignored here, leaving nameColumn unset.
    const auto readNameColumn = [&options](const std::string& column) {
        if (!column.empty()) options.nameColumn = FromUtf8(column);
    };
    // Needs --column and excludes --template, since both decide the file names.
    app.add_option_function<std::string>("--name-column", readNameColumn,
                                          "file names from this column (as --template \"<column:NAME>\")")
        ->type_name("NAME|N")
        ->needs(columnOption)
        ->excludes("--template");
    app.add_flag("--no-header", options.noHeader, "the table's first row is an item, not the columns' names")
        ->needs(columnOption);
    // A refused value reads "expected one punctuation character or tab"; ParseDelimiterText
    // decides which characters pass.
    AddParsedOption(app, "--delimiter", options.delimiter, ParseDelimiterText, "one punctuation character or tab",
                    "between a table's fields: , (the default), ; or tab")
        ->type_name("C")
        ->needs(columnOption);
    // Stored even when empty; an empty worksheet means the first sheet.
    app.add_option_function<std::string>(
           "--worksheet", [&options](const std::string& sheet) { options.worksheet = FromUtf8(sheet); },
           "the sheet of .xlsx and .ods inputs: a name or a number from 1 (default: the first)")
        ->type_name("NAME|N")
        ->needs(columnOption);
}

// Checking every picture, and sharing the work between runs. `shard` keeps
// the --shard text, which may name the job scheduler's environment, read
// once the command line is known to be right.
void AddCheckAndShareOptions(CLI::App& app, TBatchOptions& options, std::string& shard) {
    // Refused with --sheet, which writes one PDF rather than a picture per item.
    app.add_flag("--verify", options.verify,
                 "read every picture back with a decoder; a picture whose symbol does not give the item's bytes "
                 "fails the item")
        ->excludes("--sheet");
    // Stored as raw text in `shard`, not in options; IsShardText checks only the form here, and
    // the auto forms get their numbers after parsing.
    auto* shardOption =
        app.add_option("--shard", shard, "make only share K of N of the items, naming every item as one run "
                                         "would; auto/N reads a Kubernetes Indexed Job, auto a Slurm job array")
            ->type_name("K/N|auto/N|auto")
            ->check(CLI::Validator(
                [](std::string& text) { return IsShardText(text) ? std::string() : "expected K/N, auto/N or auto"; },
                ""))
            ->excludes("--sheet");
    // --listing needs --shard; through AddFileOption an empty path leaves it unset.
    AddFileOption(app, "--listing", options.listing,
                  "the names in the folder before the run, one per line (as ls -1 lists them): names are given "
                  "against these instead of the folder")
        ->type_name("FILE")
        ->needs(shardOption);
}

} // namespace

std::optional<char16_t> ParseDelimiterText(const std::string& text) {
    // Checked first, in any ASCII letter case, so "tab", "TAB" and a literal tab character all
    // give u'\t'.
    if (AsciiLowerCase(text) == "tab" || text == "\t") return u'\t';
    // Anything else must be one byte that is ASCII punctuation and not the double quote that
    // quotes CSV fields: ";" gives ';', while "ab", "a", a multi-byte UTF-8 character or "\"" give
    // nothing. The cast keeps a byte above 127 from reaching ispunct as a negative value.
    if (text.size() != 1 || text[0] == '"' || !std::ispunct(static_cast<unsigned char>(text[0]))) return std::nullopt;
    return static_cast<char16_t>(text[0]);
}

std::variant<TBatchOptions, int> ParseBatchCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                       std::ostream& err) {
    // Filled in place by the option callbacks during app.parse; `shard` holds the raw --shard text
    // until it is resolved below.
    TBatchOptions options;
    std::string shard;
    CLI::App app("Writes one QR Code picture per item of the inputs into a folder.", BatchCommandName());
    app.footer(kFooter);
    app.formatter(std::make_shared<THelpFormatter>(HelpWidth()));
    // As the package carries it, as the desktop program's --version says it.
    app.set_version_flag("--version", BatchCommandName() + " " + kFileVersion);
    // In the order of the help.
    AddInputOptions(app, options);
    AddOutputOptions(app, options);
    AddLookOptions(app, options);
    AddRunOptions(app, options);
    AddSheetOptions(app, options);
    AddSettingsOption(app, options);
    AddTableOptions(app, options);
    AddCheckAndShareOptions(app, options, shard);

    // Everything that can end the run before it starts happens in this block, so each CLI11
    // outcome maps to one exit status.
    try {
        app.parse(argc, argv);
        // Answered before the folder and inputs are required, so --list-sheets works with neither;
        // it returns the all-written status.
        if (options.listSheets) {
            WriteSheetList(out, *options.listSheets);
            return kExitAllWritten;
        }
        // RequiredError is a ParseError, so a missing folder or a missing item source lands in the
        // last handler below and exits with the usage status.
        if (options.folder.empty()) throw CLI::RequiredError("--folder");
        if (options.inputs.empty() && options.texts.empty()) {
            throw CLI::RequiredError("--text or an input file (or - for standard input)");
        }
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitAllWritten;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return kExitAllWritten;
    } catch (const CLI::ParseError& error) {
        // CLI11's message, then a line pointing to --help, both behind the program name through
        // SayError.
        SayError(err, std::string(error.what()) + "\nRun \"" + BatchCommandName() + " --help\" for the options.");
        return kExitUsageError;
    }

    // A sheet's symbols are vector shapes mapped onto squares: a square
    // picture size keeps their modules and a logo square, whatever size the
    // settings store.
    if (options.sheet) options.size = TPictureSize{kSheetSymbolPixels, kSheetSymbolPixels};
    if (!shard.empty()) {
        // ResolveShard yields either the share or the text of what is wrong; a wrong one becomes a
        // usage error whose message begins with --shard.
        std::variant<TShard, std::string> share = ResolveShard(shard, ProcessEnvironment);
        if (const std::string* wrong = std::get_if<std::string>(&share)) {
            SayError(err, "--shard: " + *wrong);
            return kExitUsageError;
        }
        options.shard = std::get<TShard>(share);
    }
    // Reached only after a successful parse and, with --shard, a resolved share.
    return options;
}

} // namespace plenquor
