#include "input/vcard_payload.h"

namespace plenquor {

std::u16string VcardPayload(const VcardFields& f) {
    const std::u16string cr = u"\r";
    return u"BEGIN:VCARD" + cr +
           u"VERSION:3.0" + cr +
           u"N:" + f[kLastName] + u";" + f[kFirstName] + cr +
           u"FN:" + f[kFirstName] + u" " + f[kLastName] + cr +
           u"ORG:" + f[kCompany] + cr +
           u"TITLE:" + f[kTitle] + cr +
           // ADR: post-office box and extended address stay empty; the postal
           // code comes before the country.
           u"ADR:;;" + f[kStreet] + u";" + f[kCity] + u";" + f[kState] + u";" + f[kZip] + u";" + f[kCountry] + cr +
           u"TEL;WORK;VOICE:" + f[kPhone] + cr +
           u"TEL;CELL:" + f[kMobile] + cr +
           u"TEL;FAX:" + f[kFax] + cr +
           u"EMAIL;WORK;INTERNET:" + f[kEmail] + cr +
           u"URL:" + f[kWebsite] + cr +
           u"END:VCARD";
}

} // namespace plenquor
