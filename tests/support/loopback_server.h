#pragma once
// Web services on this machine's loopback interface, for the exchanges of
// the update check and the feedback form: a server that answers as the
// test says and remembers what it was sent, and one that never answers.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor::testing {

struct TLoopbackAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

// A certificate for 127.0.0.1 and its key, made afresh by the openssl
// program, valid for a day; the certificate is its own authority.
struct TTlsIdentity {
    std::filesystem::path certificate, key;
    static TTlsIdentity MakeFor127001(const std::filesystem::path& folder);
};

class TLoopbackServer {
public:
    // Answers every POST with what `answer` gives for its body; over TLS
    // when an identity is given, over plain HTTP otherwise.
    explicit TLoopbackServer(std::function<TLoopbackAnswer(const std::string& body)> answer,
                             const TTlsIdentity* tls = nullptr);
    // Answers every POST with the same answer.
    explicit TLoopbackServer(TLoopbackAnswer answer, const TTlsIdentity* tls = nullptr);
    ~TLoopbackServer();

    // "127.0.0.1:port" + path: an address without a scheme.
    std::string Address(std::string_view path = "/php/service.php") const;
    // The bodies of the POSTs received so far, in order.
    std::vector<std::string> Bodies() const;
    // A header of the request of that index, or empty.
    std::string Header(std::size_t request, const std::string& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

// A port that takes connections and never answers them.
class TSilentServer {
public:
    TSilentServer();
    ~TSilentServer();
    std::string Address(std::string_view path = "/php/service.php") const;

private:
    int FSocket = -1;
    int FPort = 0;
};

// Requests from the tests go straight to loopback, whatever proxy the
// machine that runs them has set.
void IgnoreProxies();

} // namespace plenquor::testing
