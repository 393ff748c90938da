#include "batch/file_name_template.h"

#include "batch/sanitize_file_name.h"
#include "core/text.h"
#include "batch/vcard_names.h"

namespace plenquor {
std::u16string OutputFilenameTemplate(std::u16string_view stored) {
    return std::u16string(stored.empty() ? DefaultOutputFilename : stored);
}

std::u16string SatirDuzenle(std::u16string_view Formula, std::u16string_view EskiSatir, std::size_t Sayi) {
    TVCardNames names;
    if (EskiSatir.starts_with(u"BEGIN:VCARD")) names = GetVCardNames(EskiSatir);

    std::u16string name(Formula);
    name = ReplaceEveryIgnoringAsciiCase(name, u"<number>", DecimalText(static_cast<std::int64_t>(Sayi)));
    name = ReplaceEveryIgnoringAsciiCase(name, u"<text>", EskiSatir);
    name = ReplaceEveryIgnoringAsciiCase(name, u"<firstname>", names.first);
    name = ReplaceEveryIgnoringAsciiCase(name, u"<middlename>", names.middle);
    name = ReplaceEveryIgnoringAsciiCase(name, u"<lastname>", names.last);
    name = ReplaceEveryIgnoringAsciiCase(name, u"<fullname>", names.full);
    return SanitizeFileName(name);
}

} // namespace plenquor
