/*
 * Turns a file-name template into a file name for one item. Each keyword of kFileNameKeywords is
 * replaced by the item's number, a zero-padded number, a cell of its table row, its text or a name
 * part of its vCard, and SatirDuzenle then sanitizes the result. Keywords that carry an argument
 * are found by one scanner, which matches their prefix without regard to ASCII case. The same
 * scanner also lists a template's columns and finds the first bad padded-number keyword.
 */
#include "batch/file_name_template.h"

#include "batch/sanitize_file_name.h"
#include "core/text.h"
#include "batch/vcard_names.h"

#include <algorithm>
#include <optional>

namespace plenquor {
namespace {

// What a keyword with an argument begins with, such as "<number:".
constexpr std::u16string_view ArgumentPrefix(TFileNameKeywordId id) {
    const std::u16string_view keyword = kFileNameKeywords[static_cast<std::size_t>(id)].keyword;
    // Everything up to and including the first ':'; with no ':', npos + 1 wraps to 0 and the
    // prefix is empty.
    return keyword.substr(0, keyword.find(u':') + 1);
}

// The rows stand in the order of the ids, so an id finds its row.
constexpr bool KeywordsInIdOrder() {
    for (std::size_t i = 0; i < kFileNameKeywords.size(); ++i) {
        if (static_cast<std::size_t>(kFileNameKeywords[i].id) != i) return false;
    }
    return true;
}
// Checked at compile time, so a reordered table fails the build instead of ArgumentPrefix reading
// the wrong row.
static_assert(KeywordsInIdOrder(), "kFileNameKeywords follows the order of TFileNameKeywordId");

constexpr std::u16string_view kNumberWithDigits = ArgumentPrefix(TFileNameKeywordId::kPaddedNumber);
constexpr std::u16string_view kColumn = ArgumentPrefix(TFileNameKeywordId::kColumn);

// Calls `visit` with the argument of every keyword "<prefix...ARGUMENT>" in
// `text` (the prefix in any letter case), left to right.
template <typename Visit>
void ForEachKeywordArgument(std::u16string_view text, std::u16string_view prefix, Visit visit) {
    std::size_t from = 0;
    while (from + prefix.size() <= text.size()) {
        if (!StartsWithIgnoringAsciiCase(text.substr(from), prefix)) {
            ++from;
            continue;
        }
        const std::size_t start = from + prefix.size();
        const std::size_t end = text.find(u'>', start);
        // A prefix without a closing '>' ends the whole scan, so later keywords are not visited.
        if (end == std::u16string_view::npos) return;
        // visit returns where the scan goes on: past the '>' for a handled keyword, or one unit
        // after its '<' to look inside it.
        from = visit(from, text.substr(start, end - start), end + 1);
    }
}

// Replaces every keyword "<prefix...ARGUMENT>" whose argument `replace`
// accepts by what it gives, in one left-to-right pass.
template <typename Replace>
std::u16string ReplaceEveryWithArgument(std::u16string_view text, std::u16string_view prefix, Replace replace) {
    std::u16string result;
    std::size_t copied = 0;
    ForEachKeywordArgument(text, prefix, [&](std::size_t start, std::u16string_view argument, std::size_t end) {
        const std::optional<std::u16string> replacement = replace(argument);
        // A refused argument leaves the keyword as written and resumes one unit after its start.
        if (!replacement) return start + 1;
        result.append(text.substr(copied, start - copied));
        result += *replacement;
        // copied marks the first unit not yet in result; the text between keywords is appended
        // before each replacement.
        copied = end;
        return end;
    });
    result.append(text.substr(copied));
    return result;
}

// `number` with zeros in front up to the count `digits` gives; nothing when
// that is no count from 1 to kMaxNumberDigits.
std::optional<std::u16string> PaddedNumber(const std::u16string& number, std::u16string_view digits) {
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int width = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        width = width * 10 + (c - u'0');
    }
    // Digits "03" give width 3, so number "7" becomes "007"; a longer number such as "1234" is not
    // cut, and width 0 is refused.
    if (width < 1 || width > kMaxNumberDigits) return std::nullopt;
    const std::size_t zeros = number.size() < static_cast<std::size_t>(width) ? width - number.size() : 0;
    return std::u16string(zeros, u'0') + number;
}

} // namespace

std::vector<std::u16string> TemplateColumns(std::u16string_view Formula) {
    std::vector<std::u16string> columns;
    ForEachKeywordArgument(Formula, kColumn, [&](std::size_t, std::u16string_view argument, std::size_t end) {
        columns.emplace_back(argument);
        return end;
    });
    return columns;
}

std::optional<std::u16string> BadNumberKeyword(std::u16string_view Formula) {
    std::optional<std::u16string> bad;
    ForEachKeywordArgument(Formula, kNumberWithDigits, [&](std::size_t start, std::u16string_view argument,
                                                           std::size_t end) {
        // Validity is tested by padding "1"; only the first bad keyword is kept, whole from '<' to
        // '>' as written.
        if (!bad && !PaddedNumber(u"1", argument)) bad = std::u16string(Formula.substr(start, end - start));
        return end;
    });
    return bad;
}

std::u16string OutputFilenameTemplate(std::u16string_view stored) {
    return std::u16string(stored.empty() ? DefaultOutputFilename : stored);
}

std::u16string ExpandKeywords(std::u16string_view Formula, std::u16string_view EskiSatir, std::size_t Sayi,
                              const TTableRow& Row) {
    TVCardNames names;
    // Name parts come only from a text starting with BEGIN:VCARD in any ASCII case; otherwise
    // names keeps its default value.
    if (StartsWithIgnoringAsciiCase(EskiSatir, u"BEGIN:VCARD")) names = GetVCardNames(EskiSatir);
    const std::u16string number = DecimalText(static_cast<std::int64_t>(Sayi));

    std::u16string name(Formula);
    // Keywords are replaced in table order, each pass running over the output of the passes before
    // it, so text inserted by an earlier keyword can be expanded by a later one.
    for (const TFileNameKeyword& keyword : kFileNameKeywords) {
        const auto replaceBy = [&](std::u16string_view value) {
            name = ReplaceEveryIgnoringAsciiCase(name, keyword.keyword, value);
        };
        switch (keyword.id) {
        case TFileNameKeywordId::kNumber: replaceBy(number); break;
        case TFileNameKeywordId::kPaddedNumber:
            name = ReplaceEveryWithArgument(name, kNumberWithDigits, [&](std::u16string_view digits) {
                return PaddedNumber(number, digits);
            });
            break;
        case TFileNameKeywordId::kColumn:
            name = ReplaceEveryWithArgument(name, kColumn, [&](std::u16string_view key) -> std::optional<std::u16string> {
                // A column that the row lacks becomes empty text, so every column keyword is
                // replaced.
                return Row.Cell(key).value_or(std::u16string());
            });
            break;
        case TFileNameKeywordId::kText: replaceBy(EskiSatir); break;
        case TFileNameKeywordId::kFirstName: replaceBy(names.first); break;
        case TFileNameKeywordId::kMiddleName: replaceBy(names.middle); break;
        case TFileNameKeywordId::kLastName: replaceBy(names.last); break;
        case TFileNameKeywordId::kFullName: replaceBy(names.full); break;
        }
    }
    return name;
}

std::u16string SatirDuzenle(std::u16string_view Formula, std::u16string_view EskiSatir, std::size_t Sayi,
                            const TTableRow& Row) {
    // Sanitizing comes after expansion, so the inserted texts are sanitized too.
    return SanitizeFileName(ExpandKeywords(Formula, EskiSatir, Sayi, Row));
}

std::u16string ColumnKeyword(std::u16string_view name) { return u"<column:" + std::u16string(name) + u">"; }

std::vector<TFileNameKeyword> DialogKeywords() {
    std::vector<TFileNameKeyword> shown;
    for (const TFileNameKeyword& keyword : kFileNameKeywords) {
        if (keyword.dialogLabel) shown.push_back(keyword);
    }
    // std::sort is not stable, so rows with the same dialogRow may come in either order.
    std::sort(shown.begin(), shown.end(),
              [](const TFileNameKeyword& a, const TFileNameKeyword& b) { return a.dialogRow < b.dialogRow; });
    return shown;
}

} // namespace plenquor
