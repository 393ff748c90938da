#include "input/vcard_payload.h"

namespace plenquor {

std::u16string VCardPayload(const TVCardFields& f) {
    using C = TVCardColumn;
    const std::u16string cr = u"\r";
    return u"BEGIN:VCARD" + cr +
           u"VERSION:3.0" + cr +
           u"N:" + f[C::kLastName] + u";" + f[C::kFirstName] + cr +
           u"FN:" + f[C::kFirstName] + u" " + f[C::kLastName] + cr +
           u"ORG:" + f[C::kCompany] + cr +
           u"TITLE:" + f[C::kTitle] + cr +
           // ADR: post-office box and extended address stay empty; the postal
           // code comes before the country.
           u"ADR:;;" + f[C::kStreet] + u";" + f[C::kCity] + u";" + f[C::kState] + u";" + f[C::kZip] + u";" + f[C::kCountry] + cr +
           u"TEL;WORK;VOICE:" + f[C::kPhone] + cr +
           u"TEL;CELL:" + f[C::kMobile] + cr +
           u"TEL;FAX:" + f[C::kFax] + cr +
           u"EMAIL;WORK;INTERNET:" + f[C::kEmail] + cr +
           u"URL:" + f[C::kWebsite] + cr +
           u"END:VCARD";
}

} // namespace plenquor
