/*
 * Builds the vCard 3.0 text of one contact from its fields, escaping each value before it is
 * joined into the card.
 */
#include "input/vcard_payload.h"

#include "input/vcard_text_escape.h"

namespace plenquor {

std::u16string VCardPayload(const TVCardFields& fields) {
    using C = TVCardColumn;
    // Every field passes through EscapeVCardText, so a ";" inside a street stays within its ADR
    // component instead of shifting the later ones.
    const auto f = [&fields](std::size_t column) { return EscapeVCardText(fields[column]); };
    const std::u16string br = u"\r\n";
    // N holds the last name, then the first (Lee;Ann); FN is the first name, a blank and the last
    // name (Ann Lee), escaped as one text, so with both empty it is a single blank.
    return u"BEGIN:VCARD" + br +
           u"VERSION:3.0" + br +
           u"N:" + f(C::kLastName) + u";" + f(C::kFirstName) + br +
           u"FN:" + EscapeVCardText(fields[C::kFirstName] + u" " + fields[C::kLastName]) + br +
           u"ORG:" + f(C::kCompany) + br +
           u"TITLE:" + f(C::kTitle) + br +
           // ADR: post-office box and extended address stay empty; the postal
           // code comes before the country.
           u"ADR:;;" + f(C::kStreet) + u";" + f(C::kCity) + u";" + f(C::kState) + u";" + f(C::kZip) + u";" +
           f(C::kCountry) + br +
           u"TEL;WORK;VOICE:" + f(C::kPhone) + br +
           u"TEL;CELL:" + f(C::kMobile) + br +
           u"TEL;FAX:" + f(C::kFax) + br +
           u"EMAIL;WORK;INTERNET:" + f(C::kEmail) + br +
           u"URL:" + f(C::kWebsite) + br +
           u"END:VCARD";
}

} // namespace plenquor
