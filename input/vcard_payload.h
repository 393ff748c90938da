#pragma once
// The vCard 3.0 card text that the composer and the CSV import produce.
#include <string>

#include "input/vcard_fields.h"

namespace plenquor {

// The thirteen-line card "BEGIN:VCARD" ... "END:VCARD", every line written
// also when its fields are empty. Each field is escaped as vCard 3.0 wants
// (EscapeVCardText) but otherwise kept as given, untrimmed. Lines end with
// CR LF, as vCard 3.0 requires, with no break after "END:VCARD", so a card
// is the same bytes whether it was composed, loaded from CSV or typed.
std::u16string VCardPayload(const TVCardFields& fields);

} // namespace plenquor
