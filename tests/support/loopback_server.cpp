#include "tests/support/loopback_server.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace plenquor::testing {

// The handler runs on the server's threads while a test calls Bodies and Header from its own
// thread, so the mutex guards every access to requests.
struct TLoopbackServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<httplib::Request> requests;
};

TTlsIdentity TTlsIdentity::MakeFor127001(const std::filesystem::path& folder) {
    TTlsIdentity identity{folder / "loopback-cert.pem", folder / "loopback-key.pem"};
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout '" + identity.key.string() + "' -out '" +
        identity.certificate.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a loopback certificate");
    return identity;
}

// This delegates to the callback constructor with a lambda that ignores the body and returns a
// copy of the fixed answer.
TLoopbackServer::TLoopbackServer(TLoopbackAnswer answer, const TTlsIdentity* tls)
    : TLoopbackServer([answer](const std::string&) { return answer; }, tls) {}

TLoopbackServer::TLoopbackServer(std::function<TLoopbackAnswer(const std::string& body)> answer,
                                 const TTlsIdentity* tls)
    : FImpl(std::make_unique<Impl>()) {
    IgnoreProxies();
    if (tls != nullptr) {
        // SSLServer derives from Server, so both kinds live behind the same pointer. A certificate
        // or key that cannot be loaded shows up as is_valid() being false.
        FImpl->server = std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->key.c_str());
    } else {
        FImpl->server = std::make_unique<httplib::Server>();
    }
    if (!FImpl->server->is_valid()) throw std::runtime_error("the loopback server could not start");
    // The pattern ".*" accepts a POST to any path. The handler captures this, so the destructor
    // must stop and join the thread before Impl goes away.
    FImpl->server->Post(".*", [this, answer](const httplib::Request& request, httplib::Response& response) {
        {
            // The lock covers only the push_back, so a callback that blocks, as the held server's
            // does, does not keep Bodies and Header waiting.
            const std::lock_guard lock(FImpl->mutex);
            FImpl->requests.push_back(request);
        }
        const TLoopbackAnswer given = answer(request.body);
        response.status = given.status;
        response.set_content(given.body, given.contentType.c_str());
    });
    // Binding before listening makes the port known at once, so Address works as soon as the
    // constructor returns.
    FImpl->port = FImpl->server->bind_to_any_port("127.0.0.1");
    if (FImpl->port <= 0) throw std::runtime_error("no loopback port for the test server");
    // listen_after_bind blocks until stop(). The yield loop keeps the constructor from returning
    // before the server takes connections, so a test's first request cannot race the start-up.
    FImpl->thread = std::thread([this] { FImpl->server->listen_after_bind(); });
    while (!FImpl->server->is_running()) std::this_thread::yield();
}

TLoopbackServer::~TLoopbackServer() {
    // Stopping first makes listen_after_bind return, and only then can join finish.
    FImpl->server->stop();
    FImpl->thread.join();
}

std::string TLoopbackServer::Address(std::string_view path) const {
    return "127.0.0.1:" + std::to_string(FImpl->port) + std::string(path);
}

std::vector<std::string> TLoopbackServer::Bodies() const {
    const std::lock_guard lock(FImpl->mutex);
    std::vector<std::string> bodies;
    for (const httplib::Request& request : FImpl->requests) bodies.push_back(request.body);
    return bodies;
}

std::string TLoopbackServer::Header(std::size_t request, const std::string& name) const {
    const std::lock_guard lock(FImpl->mutex);
    // An index past the requests received so far gives an empty string instead of throwing.
    return request < FImpl->requests.size() ? FImpl->requests[request].get_header_value(name) : std::string();
}

struct THeldLoopbackServer::Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool released = false;
};

// FGate is declared before FServer, so it exists before the lambda copies it. The copy keeps the
// gate alive for as long as the server's callback lives.
THeldLoopbackServer::THeldLoopbackServer(TLoopbackAnswer answer, const TTlsIdentity* tls)
    : FGate(std::make_shared<Gate>()),
      FServer(
          [gate = FGate, answer](const std::string&) {
              std::unique_lock lock(gate->mutex);
              gate->opened.wait(lock, [&] { return gate->released; });
              return answer;
          },
          tls) {}

// The destructor body runs before FServer is destroyed, so blocked handlers are freed first and
// the server's join cannot wait on them forever.
THeldLoopbackServer::~THeldLoopbackServer() { Release(); }

// The flag is set under the mutex and the wait checks it again, so a Release before any request
// lets later requests through at once. Calling it again does no harm.
void THeldLoopbackServer::Release() {
    {
        const std::lock_guard lock(FGate->mutex);
        FGate->released = true;
    }
    FGate->opened.notify_all();
}

TSilentServer::TSilentServer() {
    IgnoreProxies();
    // sin_port is left at zero by the value-initialisation, so bind takes any free port, and
    // getsockname reads back which one it was.
    FSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (FSocket < 0 || bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(FSocket, 16) != 0 || getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no loopback port for the silent server");
    }
    // The kernel completes the connections; nobody ever reads them.
    FPort = ntohs(address.sin_port);
}

TSilentServer::~TSilentServer() {
    if (FSocket >= 0) close(FSocket);
}

std::string TSilentServer::Address(std::string_view path) const {
    return "127.0.0.1:" + std::to_string(FPort) + std::string(path);
}

void IgnoreProxies() {
    for (const char* variable : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
        unsetenv(variable);
    }
}

} // namespace plenquor::testing
