#pragma once
// The Wi-Fi network payload that the composer produces.
#include <string>
#include <string_view>

namespace plenquor {

enum class TWifiEncryption { kNone, kWpa, kWep };

// "WIFI:T:<nopass|WPA|WEP>;S:<ssid>;P:<password>;H:<true|false>;;", one line.
// The P: part is written also without encryption or password. Backslash,
// semicolon, comma, colon and double quote inside the SSID and the password
// are escaped with a backslash, as readers of this payload expect; a value
// made only of hex digits ("ABCDEF12") is put in double quotes, so that it is
// not read as the bytes it spells. Throws Error when the SSID is empty: no
// phone can join a network without a name.
std::u16string WifiPayload(std::u16string_view ssid, std::u16string_view password,
                           TWifiEncryption encryption, bool hidden);

} // namespace plenquor
