// tovanel_pictureserver --root DIR --accounts FILE [--port N] [--bytes-per-second N]
//
// Serves the picture pipeline's server folder to the game on 127.0.0.1 until it is sent
// SIGINT or SIGTERM. Prints "listening on http://127.0.0.1:PORT" once it accepts
// connections, so a script can pick up a free port chosen with --port 0 (the default).
// --bytes-per-second sends each file no faster than that (a phone's network, to watch a
// download's progress); 0, the default, as fast as it goes.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

#include "LoopbackServer.h"
#include "PictureServer.h"

namespace {

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s --root DIR --accounts FILE [--port N] [--bytes-per-second N]\n", self);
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
        else if (arg == "--port") {
            if (!tvtools::ParsePort(argv[++i], options.port)) return Usage(argv[0]);
        } else if (arg == "--bytes-per-second") {
            const std::string v = argv[++i];
            int rate = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), rate);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size() || rate < 0)
                return Usage(argv[0]);
            options.bytesPerSecond = rate;
        } else
            return Usage(argv[0]);
    }
    if (options.root.empty() || accounts.empty()) return Usage(argv[0]);

    std::string error;
    auto loaded = tvpics::PictureServer::LoadAccounts(accounts, &error);
    if (!loaded) {
        std::fprintf(stderr, "pictureserver: %s\n", error.c_str());
        return 1;
    }
    options.accounts = std::move(*loaded);
    options.log = [](const std::string& line) { std::cerr << "pictureserver: " << line << std::endl; };

    tvpics::PictureServer server(std::move(options));
    return tvtools::ServeUntilSignalled(
        "pictureserver", [&server](std::string* why) { return server.Start(why); },
        [&server] { server.Stop(); });
}
