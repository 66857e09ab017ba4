#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace tvtools {

/// An HTTP server of the local tools: bound to 127.0.0.1 only, on a given port or on any
/// free one (a port another server holds is refused), serving from a thread of its own
/// until stopped.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Where the routes go, before Start.
    httplib::Server& http();
    /// Binds 127.0.0.1 on `port` (0: a free one) and serves; returns once it accepts
    /// connections. The port, or -1 and why. Started already: its port.
    int Start(int port, std::string* error = nullptr);
    void Stop();
    int port() const { return port_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
};

/// A port number, 0 to 65535, and nothing else (no sign, no blanks, nothing after it).
bool ParsePort(std::string_view text, int& port);

/// A tool's whole run: SIGINT and SIGTERM are held back from every thread (so none of the
/// server's threads takes them), `start` starts the server and gives its port (or -1 and
/// why), "listening on http://127.0.0.1:PORT" is printed for the scripts, and the server
/// serves until a signal comes; then `stop`. The exit code: 0, or 1 when it did not start.
int ServeUntilSignalled(const std::string& name, const std::function<int(std::string*)>& start,
                        const std::function<void()>& stop);

}  // namespace tvtools
