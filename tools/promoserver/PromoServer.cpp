/*
 * Turns a JSON list of apps into an HTTP listing and serves the pictures it names. LoadEntries
 * checks the entries file up front; its result reaches the server through the constructor's
 * options. Start registers two routes whose handlers read those options: List writes picture
 * addresses that lead back to File, and File answers just for names found in the entries. The
 * handlers change nothing in the options, so requests share them without a lock.
 */
#include "PromoServer.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "LoopbackServer.h"

namespace tvpromo {
namespace {

using json = nlohmann::json;

// Same time whatever the first difference, so the key cannot be guessed by timing.
bool SameKey(const std::string& a, const std::string& b) {
    // A length mismatch sets diff before the loop, so "ab" against "abc" fails though both shared
    // characters agree. The loop runs over a, the key from the request, and stands in 0 once b
    // runs out, so b is not read past its end.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return diff == 0;
}

// Accepts 1 to 128 ASCII letters, digits, '_', '-' and '.', with no leading dot. That rules out
// "..", hidden files and path separators, so a name joined to a folder stays directly inside it.
bool PlainName(const std::string& n) {
    if (n.empty() || n.size() > 128 || n[0] == '.') return false;
    for (char c : n) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool WebAddress(const std::string& u) {
    return u.rfind("https://", 0) == 0 || u.rfind("http://", 0) == 0;
}

}  // namespace

struct PromoServer::Impl {
    PromoServerOptions options;
    // Declared after options, so it is destroyed before them.
    tvtools::LoopbackServer server;

    void Log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    // Needs the bound port, which may differ from options.port when that is 0. The name goes in
    // unescaped, which suits the characters PlainName allows.
    std::string FileUrl(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(server.port()) + "/files/" + name;
    }

    void List(const httplib::Request& req, httplib::Response& res) {
        const std::string app = req.matches[1];
        const std::string uuid = req.has_param("uuid") ? req.get_param_value("uuid") : "";
        const std::string key = req.has_param("secret") ? req.get_param_value("secret") : "";
        // The order decides the answer: a missing uuid gives 400 even with a wrong key, and an
        // unknown app id shows as 404 just to callers with the right key.
        if (uuid.empty()) {
            res.status = 400;
        } else if (!SameKey(key, options.secret)) {
            res.status = 403;
        } else if (app != options.appId) {
            res.status = 404;
        } else {
            // An explicit array, so an empty entry list yields [] and not null.
            json about = json::array();
            for (const PromoEntry& e : options.entries)
                about.push_back(
                    {{"url", e.store},
                     {"name", e.name},
                     {"files", json::array({{{"type", "icon"}, {"url", FileUrl(e.icon)}},
                                            {{"type", "vertical"}, {"url", FileUrl(e.banner)}}})}});
            res.set_content(json{{"about", about}}.dump(), "application/json");
        }
        Log("GET /api/show/app/" + app + " " + std::to_string(res.status));
    }

    void File(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        bool known = false;
        for (const PromoEntry& e : options.entries) known = known || name == e.icon || name == e.banner;
        // Opened on each request, so a replaced picture is served without a restart.
        std::ifstream in(options.files / name, std::ios::binary);
        if (!known || !PlainName(name) || !in) {
            res.status = 404;
        } else {
            std::ostringstream bytes;
            bytes << in.rdbuf();
            res.set_content(bytes.str(), "image/png");
        }
        Log("GET /files/" + name + " " + std::to_string(res.status));
    }
};

PromoServer::PromoServer(PromoServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

PromoServer::~PromoServer() {
    Stop();
}

int PromoServer::Start(std::string* error) {
    Impl& m = *impl_;
    // A repeated call while running returns the same port and does not register the routes again.
    if (m.server.port() > 0) return m.server.port();
    httplib::Server& http = m.server.http();
    http.Get(R"(/api/show/app/([^/]+))",
             [&m](const httplib::Request& q, httplib::Response& r) { m.List(q, r); });
    http.Get(R"(/files/([^/]+))", [&m](const httplib::Request& q, httplib::Response& r) { m.File(q, r); });
    return m.server.Start(m.options.port, error);
}

void PromoServer::Stop() {
    impl_->server.Stop();
}

int PromoServer::port() const {
    return impl_->server.port();
}

std::optional<std::vector<PromoEntry>> PromoServer::LoadEntries(const std::filesystem::path& file,
                                                                std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<std::vector<PromoEntry>> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(file);
    if (!in) return fail("cannot read");
    // With exceptions off, bad JSON comes back as a discarded value, which the next check turns
    // into an ordinary failure.
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("apps") || !j["apps"].is_array())
        return fail("not an object with an \"apps\" list");
    std::vector<PromoEntry> out;
    for (const json& a : j["apps"]) {
        PromoEntry e;
        // The name is read first, so the later messages can say which app failed. One bad app
        // rejects the whole file.
        for (auto [key, field] : {std::pair{"name", &e.name}, std::pair{"store", &e.store},
                                  std::pair{"icon", &e.icon}, std::pair{"banner", &e.banner}}) {
            if (!a.is_object() || !a.contains(key) || !a[key].is_string())
                return fail(std::string("an app lacks ") + key);
            *field = a[key].get<std::string>();
        }
        if (!WebAddress(e.store)) return fail(e.name + ": the store page must be an http(s) address");
        if (!PlainName(e.icon) || !PlainName(e.banner))
            return fail(e.name + ": file names must be plain names");
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace tvpromo
