#pragma once
// Web services on this machine's loopback interface, for the exchanges of
// the update check and the feedback form: a server that answers as the
// test says and remembers what it was sent, and one that never answers.
#include "tests/support/temp_folder.h"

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

// A certificate for 127.0.0.1 in a folder of its own, for as long as it
// lives: the identity for a TLS server, and the file a client trusts it by.
class TTrustedTls {
public:
    TTrustedTls() : FIdentity(TTlsIdentity::MakeFor127001(FFolder.path())) {}
    const TTlsIdentity* Identity() const { return &FIdentity; }
    // The file to give as the certificate authorities to trust.
    std::string Authorities() const { return FIdentity.certificate.string(); }

private:
    TempFolder FFolder;
    TTlsIdentity FIdentity;
};

// A TLS server whose answers wait until Release(): for what a window does
// while its request is in flight. It releases them itself when it ends, so
// it never waits for a test that stopped early.
class THeldLoopbackServer {
public:
    THeldLoopbackServer(TLoopbackAnswer answer, const TTlsIdentity* tls);
    ~THeldLoopbackServer();
    void Release();
    std::string Address(std::string_view path = "/php/service.php") const { return FServer.Address(path); }
    // Held ones included.
    std::vector<std::string> Bodies() const { return FServer.Bodies(); }

private:
    struct Gate;
    std::shared_ptr<Gate> FGate;
    TLoopbackServer FServer;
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
