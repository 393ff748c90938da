#pragma once
// The vCard 3.0 card text that the composer and the CSV import produce.
#include <string>

#include "input/vcard_fields.h"

namespace plenquor {

// The thirteen-line card "BEGIN:VCARD" ... "END:VCARD" with the fields
// inserted exactly as given (no escaping, no trimming), every line written
// also when its fields are empty. Lines are separated by a lone CR, with no
// break after "END:VCARD".
std::u16string VCardPayload(const TVCardFields& fields);

} // namespace plenquor
