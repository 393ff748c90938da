#include "input/wifi_payload.h"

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

} // namespace

std::u16string WifiPayload(std::u16string_view ssid, std::u16string_view password,
                           TWifiEncryption encryption, bool hidden) {
    std::u16string payload = u"WIFI:T:";
    payload += TypeOf(encryption);
    payload += u";S:" + Escaped(ssid);
    payload += u";P:" + Escaped(password);
    payload += hidden ? u";H:true;;" : u";H:false;;";
    return payload;
}

} // namespace plenquor
