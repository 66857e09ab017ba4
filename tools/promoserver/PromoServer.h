#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvpromo {

/// One promoted application, as authored in the entries file.
struct PromoEntry {
    std::string name;
    std::string store;   ///< its store page (http or https)
    std::string icon;    ///< file name in the files folder
    std::string banner;  ///< file name in the files folder
};

struct PromoServerOptions {
    std::vector<PromoEntry> entries;
    /// Where the icon and banner files are.
    std::filesystem::path files;
    /// The game's id on this server and the key it must send.
    std::string appId;
    std::string secret;
    /// 0 picks a free port.
    int port = 0;
    /// One line per request (method, path without its query, status); never the key.
    std::function<void(const std::string&)> log;
};

/// A small promotion server on 127.0.0.1 speaking the about page's protocol:
///   GET /api/show/app/APP?uuid=U&secret=S
///       → {"about": [{"url": store, "name": name, "files": [{"type": "icon", "url": ...},
///          {"type": "vertical", "url": ...}]}, ...]} in the entries' order;
///          400 without a uuid, 403 for a wrong key, 404 for another app id
///   GET /files/NAME → an icon or banner of the entries (PNG), 404 for any other name
/// Picture addresses point back at this server as it was reached (its Host header is not
/// trusted: they always name 127.0.0.1 and the bound port).
class PromoServer {
public:
    explicit PromoServer(PromoServerOptions options);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    /// Binds 127.0.0.1 and serves from a thread of its own; the port, or -1 (and why).
    int Start(std::string* error = nullptr);
    void Stop();
    int port() const;

    /// {"apps": [{"name", "store", "icon", "banner"}, ...]}; nothing (and why) when the
    /// file is unreadable, an entry lacks a field, a store page is not http(s) or a file
    /// name is not a plain name.
    static std::optional<std::vector<PromoEntry>> LoadEntries(const std::filesystem::path& file,
                                                              std::string* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tvpromo
