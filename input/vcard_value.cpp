/*
 * Decodes one raw vCard property value for use in a file name.
 */
#include "input/vcard_value.h"

#include "input/quoted_printable.h"
#include "core/text.h"
#include "core/utf.h"

namespace plenquor {

std::u16string DecodeVCardValue(std::u16string_view value) {
    // Tested before the replacements, so a value whose only "=" was in =00 or =0A still goes
    // through quoted-printable decoding.
    const bool quoted_printable = value.find(u'=') != std::u16string_view::npos;
    std::u16string text = ReplaceEveryIgnoringAsciiCase(value, u"=00", u"");
    text = ReplaceEveryIgnoringAsciiCase(text, u"=0A", u" ");
    if (!quoted_printable) return text;
    return FromUtf8(DecodeQuotedPrintable(ToUtf8(text)));
}

} // namespace plenquor
