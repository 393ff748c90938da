#include "input/wifi_payload.h"

#include "core/errors.h"

namespace plenquor {
namespace {

std::u16string_view TypeOf(TWifiEncryption encryption) {
    switch (encryption) {
        case TWifiEncryption::kNone: return u"nopass";
        case TWifiEncryption::kWpa: return u"WPA";
        case TWifiEncryption::kWep: return u"WEP";
    }
    return u"nopass";
}

// Without the escapes a password holding a semicolon ends its field early
// and the code does not join the network.
std::u16string Escaped(std::u16string_view value) {
    std::u16string out;
    out.reserve(value.size());
    for (const char16_t c : value) {
        if (std::u16string_view(u"\\;,:\"").find(c) != std::u16string_view::npos) out += u'\\';
        out += c;
    }
    return out;
}

bool IsHexDigits(std::u16string_view value) {
    return !value.empty() && value.find_first_not_of(u"0123456789ABCDEFabcdef") == std::u16string_view::npos;
}

// Readers take a value made only of hex digits for the bytes it spells, so
// such a network name or password is quoted to be read as the text it is.
std::u16string FieldValue(std::u16string_view value) {
    if (!IsHexDigits(value)) return Escaped(value);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of an
    // inlined "literal" + std::u16string.
    std::u16string quoted;
    quoted.reserve(value.size() + 2);
    quoted += u'"';
    quoted += value;
    quoted += u'"';
    return quoted;
}

} // namespace

std::u16string WifiPayload(std::u16string_view ssid, std::u16string_view password,
                           TWifiEncryption encryption, bool hidden) {
    if (ssid.empty()) throw Error("A Wi-Fi code needs the name of the network (SSID).");
    std::u16string payload = u"WIFI:T:";
    payload += TypeOf(encryption);
    payload += u";S:" + FieldValue(ssid);
    payload += u";P:" + FieldValue(password);
    payload += hidden ? u";H:true;;" : u";H:false;;";
    return payload;
}

} // namespace plenquor
