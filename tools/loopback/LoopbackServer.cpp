#include "LoopbackServer.h"

#include <httplib.h>
#include <pthread.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

namespace tvtools {

struct LoopbackServer::Impl {
    httplib::Server http;
    std::thread thread;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    // SO_REUSEADDR only: the library's default adds SO_REUSEPORT, with which a second server
    // binds a port already in use and the two share its connections unnoticed.
    impl_->http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
    });
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

httplib::Server& LoopbackServer::http() {
    return impl_->http;
}

int LoopbackServer::Start(int port, std::string* error) {
    Impl& s = *impl_;
    if (s.thread.joinable()) return port_;
    port_ = port > 0 ? (s.http.bind_to_port("127.0.0.1", port) ? port : -1)
                     : s.http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        if (error) *error = "cannot bind 127.0.0.1:" + std::to_string(port);
        port_ = -1;
        return -1;
    }
    s.thread = std::thread([&s] { s.http.listen_after_bind(); });
    // Stop() is ignored until the accept loop runs, so wait for it (not for ever).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!s.http.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void LoopbackServer::Stop() {
    if (!impl_->thread.joinable()) return;
    impl_->http.stop();
    impl_->thread.join();
}

bool ParsePort(std::string_view text, int& port) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || text.front() == '-' || ec != std::errc() || end != text.data() + text.size() ||
        v < 0 || v > 65535)
        return false;
    port = v;
    return true;
}

int ServeUntilSignalled(const std::string& name, const std::function<int(std::string*)>& start,
                        const std::function<void()>& stop) {
    // Blocked before any server thread exists: the threads inherit the mask, and the
    // signals wait for sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    const int port = start(&error);
    if (port <= 0) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return 1;
    }
    std::cout << "listening on http://127.0.0.1:" << port << std::endl;
    int sig = 0;
    sigwait(&signals, &sig);
    stop();
    return 0;
}

}  // namespace tvtools
