#include "batch/file_name_template.h"

#include "batch/sanitize_file_name.h"
#include "core/text.h"
#include "batch/vcard_names.h"

#include <optional>

namespace plenquor {
namespace {

constexpr std::u16string_view kNumberWithDigits = u"<number:";
constexpr std::u16string_view kColumn = u"<column:";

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
        if (end == std::u16string_view::npos) return;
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
        if (!replacement) return start + 1;
        result.append(text.substr(copied, start - copied));
        result += *replacement;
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
        if (!bad && !PaddedNumber(u"1", argument)) bad = std::u16string(Formula.substr(start, end - start));
        return end;
    });
    return bad;
}

std::u16string OutputFilenameTemplate(std::u16string_view stored) {
    return std::u16string(stored.empty() ? DefaultOutputFilename : stored);
}

std::u16string SatirDuzenle(std::u16string_view Formula, std::u16string_view EskiSatir, std::size_t Sayi,
                            const TTableRow& Row) {
    TVCardNames names;
    if (StartsWithIgnoringAsciiCase(EskiSatir, u"BEGIN:VCARD")) names = GetVCardNames(EskiSatir);

    std::u16string name(Formula);
    const std::u16string number = DecimalText(static_cast<std::int64_t>(Sayi));
    name = ReplaceEveryIgnoringAsciiCase(name, u"<number>", number);
    name = ReplaceEveryWithArgument(name, kNumberWithDigits, [&](std::u16string_view digits) {
        return PaddedNumber(number, digits);
    });
    name = ReplaceEveryWithArgument(name, kColumn, [&](std::u16string_view key) -> std::optional<std::u16string> {
        return Row.Cell(key).value_or(std::u16string());
    });
    name = ReplaceEveryIgnoringAsciiCase(name, u"<text>", EskiSatir);
    name = ReplaceEveryIgnoringAsciiCase(name, u"<firstname>", names.first);
    name = ReplaceEveryIgnoringAsciiCase(name, u"<middlename>", names.middle);
    name = ReplaceEveryIgnoringAsciiCase(name, u"<lastname>", names.last);
    name = ReplaceEveryIgnoringAsciiCase(name, u"<fullname>", names.full);
    return SanitizeFileName(name);
}

} // namespace plenquor
