#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvpics {

/// One account the server lets sign in.
struct ServerAccount {
    std::string username;
    std::string email;
    std::string password;
};

struct PictureServerOptions {
    /// The folder served: one sub-folder per category (e.g. tovanel_wabA_Owl), its plain
    /// files the category's files.
    std::filesystem::path root;
    std::vector<ServerAccount> accounts;
    /// 0 picks a free port.
    int port = 0;
    /// Receives one line per request (method, path, category, status); never a header,
    /// a form value or a token. Empty: silent.
    std::function<void(const std::string&)> log;
    /// 0: files go out as fast as the loopback takes them. Else each file's bytes are sent
    /// no faster than this, so a download can be watched as it goes on a phone's network.
    int bytesPerSecond = 0;
};

/// A small picture server on 127.0.0.1 speaking the game's picture protocol:
///   POST /api/v1/auth/        form username, email, password → {"token": "..."}
///                             (401 unless they match one account of the config)
///   GET  /api/v1/storage?game_name=tovanel_white_levels&category=C
///                             → {"result": [{"id": "...", "name": "..."}, ...]}, the
///                             plain files of folder C sorted by name ([] when C has none)
///   GET  /api/v1/storage/ID   → the file's bytes, with Content-Length
/// Both GETs need "Authorization: Token T" with a token this run handed out; T may be
/// bare or in double quotes (the game sends the JSON text of the token, quotes included).
/// Tokens are random and live as long as the server. Ids are stable between runs and
/// opaque: a hash of category and name, never a path. Hidden files, links and anything
/// outside the root are never listed or served.
class PictureServer {
public:
    explicit PictureServer(PictureServerOptions options);
    ~PictureServer();
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    /// Binds 127.0.0.1 and serves from a thread of its own; the port, or -1 (and why).
    int Start(std::string* error = nullptr);
    void Stop();
    int port() const;

    /// {"accounts": [{"username": ..., "email": ..., "password": ...}, ...]}
    static std::optional<std::vector<ServerAccount>> LoadAccounts(const std::filesystem::path& file,
                                                                  std::string* error = nullptr);
    /// The id of a category's file: 16 hex digits.
    static std::string FileId(std::string_view category, std::string_view name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tvpics
