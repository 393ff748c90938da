/*
 * Maps file names to input kinds through kInputKinds and sends whole-file reads to the text, vCard
 * and contact-table readers. It also turns the oddities of the vCard split into warning sentences.
 */
#include "input/input_kind.h"

#include "core/errors.h"
#include "core/text.h"
#include "input/text_file_import.h"
#include "input/vcard_csv_reader.h"
#include "input/vcard_file_import.h"

#include <utility>

namespace plenquor {

namespace fs = std::filesystem;

namespace {

std::vector<std::u16string> ReadVCards(const fs::path& file, TTextEncoding encoding,
                                       std::vector<std::string>& warnings) {
    TVCardSplit split = ReadVCardFile(file, encoding);
    // A last card without END:VCARD is still returned, only with a warning.
    if (split.lastCardUnterminated) {
        warnings.push_back("The last vCard of " + Quoted(file) +
                           " has no END:VCARD line; it is taken as it stands, up to the end of the file.");
    }
    if (!split.cardsEndedByBegin.empty()) warnings.push_back(CardsEndedByBeginWarning(file, split.cardsEndedByBegin));
    return std::move(split.cards);
}

} // namespace

TInputKind InputKindFor(const fs::path& file) {
    const std::string extension = AsciiLowerCase(file.extension().string());
    for (const TInputKindInfo& info : kInputKinds) {
        // Kinds with an empty extension never match, so a file with no extension also falls
        // through to kText. "Contacts.VCF" lowercases to ".vcf" and gives kVCardFile.
        if (!info.extension.empty() && extension == info.extension) return info.kind;
    }
    return TInputKind::kText;
}

std::vector<std::u16string> ReadInputItems(const fs::path& file, TInputKind kind, TTextEncoding encoding,
                                           std::vector<std::string>& warnings) {
    switch (kind) {
    case TInputKind::kText: return DosyaEkle(file, encoding);
    case TInputKind::kVCardFile: return ReadVCards(file, encoding, warnings);
    case TInputKind::kVCardCsv: return VcardCsvEkle(file, encoding);
    // The three table kinds leave the switch and reach the throw, as would any value outside the
    // enum.
    case TInputKind::kTable:
    case TInputKind::kXlsxWorkbook:
    case TInputKind::kOdsSpreadsheet: break;
    }
    throw Error("A table is read with its layout, not as a list of items.");
}

std::vector<std::u16string> ReadInputItems(const fs::path& file, TInputKind kind, TTextEncoding encoding) {
    // The warnings gather in this local and are dropped on return.
    std::vector<std::string> unshown;
    return ReadInputItems(file, kind, encoding, unshown);
}

} // namespace plenquor
