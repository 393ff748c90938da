/*
 * Posts URL-encoded form fields to HTTPS services through libcurl and returns the answer as UTF-16
 * text. PostForm encodes the fields with EncodeFormFields, sets up one easy handle and runs it
 * through PerformCancellably, which drives it with a multi handle so that a cancel flag is checked
 * every kCancelCheckMs. ReceiveBody collects the body into an Exchange up to kMaxAnswerBytes, and
 * DecodeAnswer converts it by its declared charset. curl_global_init runs once per process before
 * any handle is made, and every failure becomes a WebError raised by Fail.
 */
#include "web/form_post.h"

#include "core/charset_decoder.h"
#include "core/text.h"
#include "core/utf.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace plenquor {
namespace {

bool IsAsciiAlphanumeric(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// As browsers encode a form: letters, digits and "*-._" stay, a space
// becomes "+", every other byte of the UTF-8 text "%XX".
void AppendFormEncoded(std::string& out, std::string_view utf8) {
    // Upper-case hex digits: c >> 4 picks the high nibble and c & 0x0F the low one, so "/" (0x2F)
    // becomes "%2F", while "a b" becomes "a+b".
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        if (IsAsciiAlphanumeric(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

void InitializeCurlOnce() {
    static std::once_flag once;
    // curl_global_init must not run concurrently with other libcurl calls, so call_once makes
    // concurrent requests share one initialization.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What ReceiveBody gathers for one request: the body so far, and whether a chunk was refused for
// size.
struct Exchange {
    std::string body;
    bool tooLarge = false;
};

size_t ReceiveBody(char* data, size_t size, size_t count, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never exceeds kMaxAnswerBytes; with 65000 bytes held,
    // a 1000-byte chunk is refused.
    if (exchange->body.size() + bytes > kMaxAnswerBytes) {
        exchange->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    exchange->body.append(data, bytes);
    return bytes;
}

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// How long a cancelled request may still run: a closing window waits this
// long at most for its thread.
constexpr int kCancelCheckMs = 50;

// curl_easy_perform, but a cancel is seen within kCancelCheckMs: the easy
// interface's own progress callback may wait a second between calls.
CURLcode PerformCancellably(CURL* handle, const std::atomic<bool>* cancelled) {
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    // If either call fails, the easy handle never ran and the caller sees CURLE_FAILED_INIT.
    if (!multi || curl_multi_add_handle(multi.get(), handle) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_FAILED_INIT;
    // Each pass checks the cancel flag and advances the transfer. When nothing is running it takes
    // the finished transfer's own result; otherwise it waits for activity at most kCancelCheckMs.
    for (int running = 1;;) {
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // A multi-level error leaves result at CURLE_FAILED_INIT.
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        if (running == 0) {
            int left = 0;
            for (CURLMsg* message; (message = curl_multi_info_read(multi.get(), &left)) != nullptr;) {
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            }
            break;
        }
        if (curl_multi_poll(multi.get(), nullptr, 0, kCancelCheckMs, nullptr) != CURLM_OK) break;
    }
    // Detaches the easy handle before the multi handle is cleaned up at scope end, so the caller
    // can still read its info and clean it up.
    curl_multi_remove_handle(multi.get(), handle);
    return result;
}

// The value of "charset=" in a Content-Type header, or empty.
std::string DeclaredCharset(const char* contentType) {
    if (contentType == nullptr) return {};
    const std::string header = AsciiLowerCase(contentType);
    // The search runs on the lower-cased header, so "Charset=" also matches; the 8 below is the
    // length of "charset=".
    const size_t at = header.find("charset=");
    if (at == std::string::npos) return {};
    // `text/html; charset="ISO-8859-1"; x=y` is lower-cased and cut to `"iso-8859-1"`, and
    // trimming the spaces and quotes leaves iso-8859-1.
    std::string value = header.substr(at + 8);
    value = value.substr(0, value.find(';'));
    while (!value.empty() && (value.back() == ' ' || value.back() == '"' || value.back() == '\'')) value.pop_back();
    while (!value.empty() && (value.front() == ' ' || value.front() == '"' || value.front() == '\'')) value.erase(0, 1);
    return value;
}

std::u16string DecodeAnswer(std::string_view body, const char* contentType) {
    const std::string charset = DeclaredCharset(contentType);
    // No charset, or UTF-8 in either spelling, decodes as UTF-8 straight away.
    if (charset.empty() || charset == "utf-8" || charset == "utf8") return FromUtf8(body);
    if (auto text = DecodeNamedCharset(body, charset)) return std::move(*text);
    // A charset that DecodeNamedCharset cannot handle falls back to UTF-8 rather than failing.
    return FromUtf8(body);
}

// Every failure of the exchange ends here, as a WebError naming the address and the reason.
[[noreturn]] void Fail(const std::string& address, const std::string& why) {
    throw WebError("The service at " + address + " did not answer: " + why + ".");
}

} // namespace

TFormFields ServiceRequestFields(std::u16string_view command, std::u16string_view appTitle,
                                 std::u16string_view appVersion) {
    return {{"cmd", std::u16string(command)},
            {"appname", std::u16string(appTitle)},
            {"version", std::u16string(appVersion)}};
}

std::string EncodeFormFields(const TFormFields& fields) {
    std::string body;
    for (const TFormField& field : fields) {
        // A separator goes before every field but the first: {cmd, "check"}, {appname, "A B"}
        // gives "cmd=check&appname=A+B".
        if (!body.empty()) body += '&';
        AppendFormEncoded(body, field.name);
        body += '=';
        AppendFormEncoded(body, ToUtf8(field.value));
    }
    return body;
}

std::u16string PostForm(const std::string& address, const TFormFields& fields, const TPostOptions& options) {
    InitializeCurlOnce();
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) Fail(address, "the network library could not start");
    // body must outlive the transfer, because CURLOPT_POSTFIELDS keeps only its pointer;
    // CURLOPT_ERRORBUFFER does the same for error.
    const std::string body = EncodeFormFields(fields);
    Exchange exchange;
    char error[CURL_ERROR_SIZE] = "";

    std::unique_ptr<curl_slist, HeaderListDeleter> headers(
        curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=UTF-8"));
    // curl_slist_append answers the list's head, so ownership is released into the call and taken
    // back from its result.
    headers.reset(curl_slist_append(headers.release(), "Connection: close"));

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    // HTTPS with verified certificates only; libcurl refuses "http://" itself.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are held to HTTPS as well.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // One phase to connect, one for the answer once the request is sent.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.timeoutMs));
    // With the default 10000 ms, the connection gets 10 s and the whole exchange 20 s.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 2L * options.timeoutMs);
    // Keeps libcurl from using signals for its time-outs, which a program with several threads
    // needs.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, ReceiveBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    if (!options.certificateAuthorities.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, options.certificateAuthorities.c_str());
    }

    const CURLcode result = PerformCancellably(handle, options.cancelled);
    // Tested first because a refused chunk also ends the transfer with a write error, and the size
    // is the clearer reason.
    if (exchange.tooLarge) Fail(address, "its answer is larger than " + std::to_string(kMaxAnswerBytes / 1024) + " KB");
    if (result == CURLE_ABORTED_BY_CALLBACK) Fail(address, "the request was abandoned");
    // Uses libcurl's detailed message when it wrote one, and otherwise the generic text for the
    // code.
    if (result != CURLE_OK) Fail(address, error[0] != '\0' ? error : curl_easy_strerror(result));

    const char* contentType = nullptr;
    // The string belongs to the handle, so it is decoded here, before curl is cleaned up at the
    // end of the function.
    curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &contentType);
    return DecodeAnswer(exchange.body, contentType);
}

std::u16string PostToService(const std::string& address, const TFormFields& fields, const TPostOptions& options) {
    // Callers give only the host and path, so the scheme is always HTTPS.
    return PostForm("https://" + address, fields, options);
}

} // namespace plenquor
