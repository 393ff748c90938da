#pragma once
// The requests to the maker's web services: form fields posted over HTTPS
// through libcurl. Never over plain HTTP: whoever sits on the network path
// could read the request and write the answer.
#include "core/errors.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// A service could not be reached, could not prove who it is, or answered too
// slowly or too much.
class WebError : public Error {
public:
    using Error::Error;
};

struct TFormField {
    std::string name;
    std::u16string value;
};
using TFormFields = std::vector<TFormField>;

// The first fields of every request: "cmd", "appname" and "version".
TFormFields ServiceRequestFields(std::u16string_view command, std::u16string_view appTitle,
                                 std::u16string_view appVersion);

// "name=value" pairs joined by "&", in order; names and values URL-encoded
// as UTF-8 with "+" for a space.
std::string EncodeFormFields(const TFormFields& fields);

// An answer larger than this is refused: no service of ours sends one.
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

struct TPostOptions {
    // Both for connecting and for the answer after the request was sent.
    int timeoutMs = 10000;
    // Set from another thread to abandon the request at once (it raises).
    const std::atomic<bool>* cancelled = nullptr;
    // A file of the certificate authorities to trust over HTTPS; empty:
    // the system's.
    std::string certificateAuthorities{};
};

// Posts the fields as a form to the "https://" address (any case) and
// answers the response text, decoded with the character set it declares
// (UTF-8 when it declares none). The request says "Connection: close", the
// server's certificate and name are verified, and an answer of any status
// is taken. Any other scheme, redirects included, is refused. Raises
// WebError on any failure of the exchange; nothing is ever retried, so a
// request reaches the service at most once.
std::u16string PostForm(const std::string& address, const TFormFields& fields, const TPostOptions& options);

// PostForm to "https://" + address (host and path without a scheme).
std::u16string PostToService(const std::string& address, const TFormFields& fields, const TPostOptions& options);

} // namespace plenquor
