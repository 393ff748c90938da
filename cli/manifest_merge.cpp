/*
 * Implements merge-manifests. It parses arguments with CLI11, checks the output path before
 * reading anything, and reads each manifest into rows tagged with their source and line. It then
 * stably sorts all rows by item number, refuses duplicates, reports gaps, and writes one header
 * followed by the rows. Each file is first scanned raw for an overlong line before it is decoded
 * and parsed as CSV, so a foreign file fails early. Bad arguments or manifests end in the
 * usage-error status, and missing items in kExitSomeNotWritten; both write nothing.
 */
#include "cli/manifest_merge.h"

#include "cli/batch_exit_status.h"
#include "cli/batch_manifest.h"
#include "cli/batch_messages.h"
#include "cli/batch_run_files.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/text_decoder.h"
#include "core/utf.h"
#include "input/csv_rows.h"
#include "qr/dropped_characters.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ostream>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// One data row, kept with the input and line it came from so that duplicate errors can name them.
struct TManifestRow {
    std::size_t number = 0;
    std::string line;            // as it is written again, CR LF included
    std::size_t manifest = 0;    // which input it came from
    std::size_t lineNumber = 0;  // where it begins in that input, from 1
};

// The longest line a manifest row can take: its number, a file name, and
// an item's text of at most LongestTextToRead units, each unit at most
// three bytes of UTF-8 and a quote doubled.
std::size_t LongestManifestLine() {
    constexpr std::size_t kNumberAndName = 1024;
    // Each text unit is counted as six bytes, three of UTF-8 times two for a doubled quote, over
    // one unit more than LongestTextToRead gives.
    return kNumberAndName + 6 * (LongestTextToRead(qrNumeric) + 1);
}

// Throws Error naming the file when one of its lines is longer than any
// manifest row: such a line is no row of ours, and is not read to its end.
void RequireManifestLines(const std::string& file) {
    const std::unique_ptr<TFileDescriptor> descriptor = OpenFileToRead(file);
    if (!descriptor) throw FileError("The file " + Quoted(file) + " does not exist.", file);
    const std::size_t longest = LongestManifestLine();
    // The file is read in 64 KiB blocks, keeping only the current line's length, so a large file
    // without line breaks is refused without being held in memory.
    std::string buffer(1 << 16, '\0');
    std::size_t line = 1;
    std::size_t length = 0;
    for (;;) {
        const ssize_t got = ::read(descriptor->get(), buffer.data(), buffer.size());
        // A read interrupted by a signal is retried rather than treated as an error.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowReadError(file, errno);
        if (got == 0) return;
        for (const char c : std::string_view(buffer.data(), static_cast<std::size_t>(got))) {
            if (c == '\n' || c == '\r') {
                // CR and LF both end a line's length, but only LF advances the line number, so CR
                // LF counts once.
                line += c == '\n' ? 1 : 0;
                length = 0;
            } else if (++length > longest) {
                throw Error("The file " + Quoted(file) + " is no manifest: its line " + std::to_string(line) +
                            " is longer than any manifest row.");
            }
        }
    }
}

// The rows of one manifest. Throws Error naming the file when it is none.
void ReadManifest(const std::string& file, std::size_t index, std::vector<TManifestRow>& rows) {
    // The scan runs first, so a file with an overlong line is refused before ReadFileBytes loads
    // it whole and it is decoded.
    RequireManifestLines(file);
    const std::u16string text = DecodeText(ReadFileBytes(file), TTextEncoding::kAutomatic, file);
    TCsvRows csv(text, u',');
    const auto header = csv.Next();
    // The header must match exactly, letter case included, and an empty file fails here too.
    if (!header || *header != std::vector<std::u16string>{u"Number", u"File", u"Text"}) {
        throw Error("The file " + Quoted(file) + " is no manifest: its first line is not \"Number,File,Text\".");
    }
    while (const auto fields = csv.Next()) {
        const std::string number = fields->empty() ? std::string() : ToUtf8((*fields)[0]);
        std::size_t value = 0;
        // from_chars into size_t refuses signs, spaces and overflow. The end check refuses
        // trailing text, and zero is refused because item numbers start at 1.
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (fields->size() != 3 || error != std::errc() || end != number.data() + number.size() || value == 0) {
            throw Error("The manifest " + Quoted(file) + " has a row that is not \"number,file,text\" on line " +
                        std::to_string(csv.RowLine()) + ".");
        }
        // The row is rebuilt rather than copied: the number text as read, the file and text
        // re-quoted by CsvField, and CR LF. This way rows from differently written inputs join
        // uniformly.
        rows.push_back({value,
                        number + "," + CsvField(ToUtf8((*fields)[1])) + "," + CsvField(ToUtf8((*fields)[2])) + "\r\n",
                        index, csv.RowLine()});
    }
}

// Throws Error naming an item found twice: in one manifest, with both its
// lines, or in two.
[[noreturn]] void RefuseTwice(const TManifestRow& first, const TManifestRow& second,
                              const std::vector<std::string>& inputs) {
    // After the stable sort, `first` comes from an earlier manifest, or from an earlier line of
    // the same one.
    const std::string item = "Item " + std::to_string(second.number);
    if (first.manifest == second.manifest) {
        throw Error(item + " is twice in " + Quoted(inputs[second.manifest]) + ", on lines " +
                    std::to_string(first.lineNumber) + " and " + std::to_string(second.lineNumber) +
                    ": it is no manifest of one run.");
    }
    throw Error(item + " is in both " + Quoted(inputs[first.manifest]) + " and " + Quoted(inputs[second.manifest]) +
                ": these are not shards of one run.");
}

// The numbers missing from rows sorted by number, as ranges from, to.
std::vector<std::pair<std::size_t, std::size_t>> MissingNumbers(const std::vector<TManifestRow>& rows) {
    std::vector<std::pair<std::size_t, std::size_t>> gaps;
    std::size_t expected = 1;
    for (const TManifestRow& row : rows) {
        // Rows must be sorted with no duplicates. For example, rows 1, 3, 4, 7 give gaps 2 to 2
        // and 5 to 6. Numbers after the last row cannot be known, so none are reported.
        if (row.number > expected) gaps.emplace_back(expected, row.number - 1);
        expected = row.number + 1;
    }
    return gaps;
}

// "Items 2, 4 to 9 and 12 are missing", with at most a few ranges named.
std::string MissingItemsText(const std::vector<std::pair<std::size_t, std::size_t>>& gaps) {
    constexpr std::size_t kNamed = 10;
    const std::size_t named = std::min(gaps.size(), kNamed);
    // The singular is used only for one gap of a single number.
    const bool one = gaps.size() == 1 && gaps[0].first == gaps[0].second;
    std::string text = one ? "Item " : "Items ";
    for (std::size_t i = 0; i < named; ++i) {
        // " and " precedes the last range only when every range is named. For example, 12 gaps
        // name 10, separated by commas, then add "and 2 more ranges".
        if (i > 0) text += i + 1 == named && named == gaps.size() ? " and " : ", ";
        text += std::to_string(gaps[i].first);
        if (gaps[i].second != gaps[i].first) text += " to " + std::to_string(gaps[i].second);
    }
    if (named < gaps.size()) text += " and " + std::to_string(gaps.size() - named) + " more ranges";
    return text + (one ? " is" : " are") + " missing";
}

} // namespace

int RunMergeManifests(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> inputs;
    std::string output;
    CLI::App app("Joins the manifests of the shards of one list in list order.",
                 BatchCommandName(kMergeManifestsCommand));
    app.add_option("manifests", inputs, "the shards' manifests")->type_name("FILE.csv...")->required();
    app.add_option("-o,--output", output, "the joined manifest (default: standard output)")->type_name("FILE.csv");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitAllWritten;
    } catch (const CLI::ParseError& error) {
        SayError(err, error.what(), kMergeManifestsCommand);
        return kExitUsageError;
    }
    try {
        // The output is checked before any manifest is read. The inputs are given to RunFileAt as
        // the run's read files.
        if (!output.empty() && output != "-") {
            TRunFiles run;
            run.readFiles.assign(inputs.begin(), inputs.end());
            // Each check yields a reason or nothing, and the first reason refuses the output.
            for (const auto& why : {NotAFileAt(output), RunFileAt(output, run)}) {
                if (why) throw Error("The merged manifest cannot be written to " + Quoted(output) + ": " + *why);
            }
        }
        std::vector<TManifestRow> rows;
        for (std::size_t i = 0; i < inputs.size(); ++i) ReadManifest(inputs[i], i, rows);
        // The sort is stable, so rows with equal numbers stay in manifest and line order for
        // RefuseTwice.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const TManifestRow& a, const TManifestRow& b) { return a.number < b.number; });
        // After sorting, any duplicate sits next to its twin, so one pass finds it.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].number == rows[i - 1].number) RefuseTwice(rows[i - 1], rows[i], inputs);
        }
        // Gaps are a separate exit status from usage errors, and nothing is written.
        if (const auto gaps = MissingNumbers(rows); !gaps.empty()) {
            SayError(err,
                     MissingItemsText(gaps) + " (the last item is " + std::to_string(rows.back().number) +
                         "): these are not all the shards of one run. Nothing was written.",
                     kMergeManifestsCommand);
            return kExitSomeNotWritten;
        }
        std::string joined = "Number,File,Text\r\n";
        for (const TManifestRow& row : rows) joined += row.line;
        if (output.empty() || output == "-") {
            out << joined << std::flush;
        } else {
            // The file is written whole or not at all, as the header promises.
            WriteFileAtomically(output, joined);
        }
    } catch (const Error& error) {
        SayError(err, error.what(), kMergeManifestsCommand);
        return kExitUsageError;
    }
    return kExitAllWritten;
}

} // namespace plenquor
