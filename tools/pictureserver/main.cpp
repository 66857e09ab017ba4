// tovanel_pictureserver --root DIR --accounts FILE [--port N]
//
// Serves the picture pipeline's server folder to the game on 127.0.0.1 until it is sent
// SIGINT or SIGTERM. Prints "listening on http://127.0.0.1:PORT" once it accepts
// connections, so a script can pick up a free port chosen with --port 0 (the default).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "PictureServer.h"

namespace {

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s --root DIR --accounts FILE [--port N]\n", self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tvpics::PictureServerOptions options;
    std::string accounts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(argv[0]);
        if (arg == "--root")
            options.root = argv[++i];
        else if (arg == "--accounts")
            accounts = argv[++i];
        else if (arg == "--port")
            options.port = std::atoi(argv[++i]);
        else
            return Usage(argv[0]);
    }
    if (options.root.empty() || accounts.empty() || options.port < 0 || options.port > 65535)
        return Usage(argv[0]);

    std::string error;
    auto loaded = tvpics::PictureServer::LoadAccounts(accounts, &error);
    if (!loaded) {
        std::fprintf(stderr, "pictureserver: %s\n", error.c_str());
        return 1;
    }
    options.accounts = std::move(*loaded);
    options.log = [](const std::string& line) { std::cerr << "pictureserver: " << line << std::endl; };

    // Signals are taken by sigwait below, never by a server thread.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    tvpics::PictureServer server(std::move(options));
    const int port = server.Start(&error);
    if (port <= 0) {
        std::fprintf(stderr, "pictureserver: %s\n", error.c_str());
        return 1;
    }
    std::cout << "listening on http://127.0.0.1:" << port << std::endl;
    int sig = 0;
    sigwait(&stop, &sig);
    server.Stop();
    return 0;
}
