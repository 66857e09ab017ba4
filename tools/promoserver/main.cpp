// tovanel_promoserver --entries FILE --files DIR --app-id ID --secret KEY [--port N]
//
// Serves the about page's promoted applications on 127.0.0.1 until it is sent SIGINT or
// SIGTERM. Prints "listening on http://127.0.0.1:PORT" once it accepts connections, so a
// script can pick up a free port chosen with --port 0 (the default). The key may also come
// from the environment as TOVANEL_PROMO_SECRET, which keeps it off the process list.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "LoopbackServer.h"
#include "PromoServer.h"

namespace {

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s --entries FILE --files DIR --app-id ID [--secret KEY] [--port N]\n",
                 self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tvpromo::PromoServerOptions options;
    std::string entries;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(argv[0]);
        if (arg == "--entries")
            entries = argv[++i];
        else if (arg == "--files")
            options.files = argv[++i];
        else if (arg == "--app-id")
            options.appId = argv[++i];
        else if (arg == "--secret")
            options.secret = argv[++i];
        else if (arg == "--port") {
            if (!tvtools::ParsePort(argv[++i], options.port)) return Usage(argv[0]);
        } else
            return Usage(argv[0]);
    }
    if (options.secret.empty())
        if (const char* env = std::getenv("TOVANEL_PROMO_SECRET")) options.secret = env;
    if (entries.empty() || options.files.empty() || options.appId.empty() || options.secret.empty())
        return Usage(argv[0]);

    std::string error;
    auto loaded = tvpromo::PromoServer::LoadEntries(entries, &error);
    if (!loaded) {
        std::fprintf(stderr, "promoserver: %s\n", error.c_str());
        return 1;
    }
    options.entries = std::move(*loaded);
    options.log = [](const std::string& line) { std::cerr << "promoserver: " << line << std::endl; };

    tvpromo::PromoServer server(std::move(options));
    return tvtools::ServeUntilSignalled(
        "promoserver", [&server](std::string* why) { return server.Start(why); },
        [&server] { server.Stop(); });
}
