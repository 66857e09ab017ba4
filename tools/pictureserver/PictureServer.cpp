/*
 * Serves the files under one root folder over HTTP to clients that have signed in. A client posts
 * its credentials and gets a token, lists a category to learn the ids of its files, then fetches a
 * file by id. Handlers share one Impl, where a mutex guards the tokens and the map from id to
 * path. Ids are computed from category and file name, so a lookup that misses can rebuild the map
 * from disk. Options are set at construction, before the server starts, and only read afterwards.
 */
#include "PictureServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "LoopbackServer.h"

namespace tvpics {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// List answers 404 for any other game_name.
constexpr std::string_view kGameName = "tovanel_white_levels";
// Tokens have no expiry time; this count alone limits them, and SignIn drops the oldest beyond it.
constexpr std::size_t kMaxTokens = 1024;
// Used twice: as the HTTP library's limit on request bodies and in SignIn's own check.
constexpr std::size_t kMaxFormBytes = 16 * 1024;

// A plain name that stays inside its folder and is not hidden.
bool PlainName(std::string_view n) {
    // Refusing a leading dot rules out "." and ".." along with hidden names.
    if (n.empty() || n.size() > 255 || n.front() == '.') return false;
    // Read as unsigned, bytes from 0x80 up pass, so UTF-8 names are accepted; as signed chars they
    // would be negative and fail the test below 0x20.
    for (unsigned char c : n)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes form text: "a+b%21" becomes "a b!". A percent sign without two hex digits after it is
// kept as it stands, so "100%" comes through unchanged.
std::string UrlDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits at each '&' and then at the first '=', so a value may itself contain '='. Pieces without
// '=' are dropped, and the first of several equal names wins because emplace does not overwrite:
// "a=1&a=2&b" gives only a = 1.
std::map<std::string, std::string> ParseForm(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos)
            fields.emplace(UrlDecode(pair.substr(0, eq)), UrlDecode(pair.substr(eq + 1)));
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
    }
    return fields;
}

// Equal texts take the same time to compare whatever they hold.
bool SameSecret(std::string_view a, std::string_view b) {
    // Without the length in `diff`, a text and the same text with zero bytes appended would
    // compare equal, as the shorter one is padded with zeros below.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    const std::size_t n = std::max(a.size(), b.size());
    // Differences are gathered instead of returning at the first one, so the number of rounds
    // depends on the longer length and not on where the texts differ.
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0u;
        const unsigned cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0u;
        diff |= ca ^ cb;
    }
    return diff == 0;
}

// Builds 64 hex digits from 32 random bytes, taking one byte from each draw.
std::string RandomToken() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string t;
    for (int i = 0; i < 32; ++i) {
        const unsigned v = rd() & 0xffu;
        t += hex[v >> 4];
        t += hex[v & 15];
    }
    return t;
}

std::string ContentType(const fs::path& p) {
    std::string ext = p.extension().string();
    // Lower-casing makes ".PNG" and ".png" alike. The cast to unsigned char matters because
    // std::tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

std::string PictureServer::FileId(std::string_view category, std::string_view name) {
    // FNV-1a, 64 bits: stable across runs and builds, and says nothing of the path.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    mix(category);
    // The zero byte separates the two parts, so "ab" + "c" and "a" + "bc" feed different bytes to
    // the hash. The length is given explicitly because a plain "\0" literal would make an empty
    // view.
    mix(std::string_view("\0", 1));
    mix(name);
    static const char* hex = "0123456789abcdef";
    std::string id(16, '0');
    // Fills from the last digit backwards and keeps leading zeros, so an id has 16 digits, as the
    // download route's pattern requires.
    for (int i = 15; i >= 0; --i, h >>= 4) id[static_cast<std::size_t>(i)] = hex[h & 15];
    return id;
}

// Reads the accounts all or nothing: one bad entry rejects the whole file. An empty "accounts"
// array is accepted and gives a server nobody can sign in to.
std::optional<std::vector<ServerAccount>> PictureServer::LoadAccounts(const fs::path& file,
                                                                      std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    const json doc = json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("accounts") || !doc["accounts"].is_array()) {
        if (error) *error = file.string() + ": expected {\"accounts\": [...]}";
        return std::nullopt;
    }
    std::vector<ServerAccount> accounts;
    for (const json& a : doc["accounts"]) {
        // An empty password is refused because SignIn reads an absent form field as empty text,
        // which would then match it.
        const bool ok = a.is_object() && a.contains("username") && a["username"].is_string() &&
                        a.contains("email") && a["email"].is_string() && a.contains("password") &&
                        a["password"].is_string() && !a["password"].get_ref<const std::string&>().empty();
        if (!ok) {
            if (error) *error = file.string() + ": every account needs text username, email and password";
            return std::nullopt;
        }
        accounts.push_back({a["username"], a["email"], a["password"]});
    }
    return accounts;
}

// The state behind the handlers. `mutex` guards `tokens`, `tokenOrder` and `files`. It is not
// recursive, and Authorized, Index and Find lock it themselves, so none of them may be called
// while it is held.
struct PictureServer::Impl {
    PictureServerOptions options;
    tvtools::LoopbackServer server;

    std::mutex mutex;
    std::set<std::string> tokens;
    // The same tokens as in the set, oldest first, so that SignIn knows which to drop.
    std::deque<std::string> tokenOrder;
    std::map<std::string, fs::path> files;  // id -> file, filled as categories are listed

    void Log(const std::string& line) {
        if (options.log) options.log(line);
    }

    // Accepts the header as Token abc or Token "abc". The word and its single space must match
    // exactly, including case.
    bool Authorized(const httplib::Request& req) {
        std::string value = req.get_header_value("Authorization");
        if (value.rfind("Token ", 0) != 0) return false;
        std::string token = value.substr(6);
        if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
            token = token.substr(1, token.size() - 2);
        std::lock_guard lock(mutex);
        return !token.empty() && tokens.count(token) > 0;
    }

    // The plain, regular files of one category folder, sorted; links and hidden names left out.
    std::vector<std::pair<std::string, fs::path>> Category(const std::string& category) {
        // A bad name, a link, an absent folder and an empty one all give the same empty list, so
        // callers cannot tell them apart.
        std::vector<std::pair<std::string, fs::path>> out;
        if (!PlainName(category)) return out;
        const fs::path folder = options.root / category;
        std::error_code ec;
        // The link test has to be separate, since is_directory follows links and would accept one
        // that points to a folder.
        if (fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec)) return out;
        // An error on a single entry only skips that entry: increment resets `ec` before the loop
        // condition looks at it. A failed step of the walk itself ends the loop with what was
        // found so far.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!PlainName(name) || it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
            out.emplace_back(name, it->path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Adds or refreshes entries but removes none. A file deleted later keeps its entry, and Send
    // notices when it asks for the size.
    void Index(const std::string& category, const std::vector<std::pair<std::string, fs::path>>& listed) {
        std::lock_guard lock(mutex);
        for (const auto& [name, path] : listed) files[FileId(category, name)] = path;
    }

    std::optional<fs::path> Find(const std::string& id) {
        {
            std::lock_guard lock(mutex);
            if (auto it = files.find(id); it != files.end()) return it->second;
        }
        // Not listed in this run yet: an id of an earlier run is still good.
        std::error_code ec;
        // The walk runs without the lock, because Index takes it for each category; holding it
        // here would deadlock. Entries of the root that are not plain folders yield empty lists.
        for (fs::directory_iterator it(options.root, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string category = it->path().filename().string();
            const auto listed = Category(category);
            Index(category, listed);
        }
        // Looks again under a fresh lock, since the first one ended before the walk.
        std::lock_guard lock(mutex);
        if (auto it = files.find(id); it != files.end()) return it->second;
        return std::nullopt;
    }

    // Checks the posted username, email and password against the accounts and hands out a new
    // token. All three must belong to the same account. Earlier tokens of that account stay valid.
    void SignIn(const httplib::Request& req, httplib::Response& res) {
        if (req.body.size() > kMaxFormBytes) return Reply(res, 413, {{"detail", "Request too large."}});
        const auto form = ParseForm(req.body);
        auto field = [&](const char* name) {
            auto it = form.find(name);
            return it == form.end() ? std::string() : it->second;
        };
        const std::string user = field("username"), email = field("email"), password = field("password");
        // Every field of every account is compared, so timing tells nothing of which was wrong.
        bool match = false;
        for (const ServerAccount& a : options.accounts) {
            const bool u = SameSecret(user, a.username), e = SameSecret(email, a.email);
            const bool p = SameSecret(password, a.password);
            match = match || (u && e && p);
        }
        if (!match) return Reply(res, 401, {{"detail", "Invalid credentials."}});
        std::string token = RandomToken();
        {
            std::lock_guard lock(mutex);
            tokens.insert(token);
            tokenOrder.push_back(token);
            // Set and queue are trimmed together so they keep naming the same tokens: with 1024
            // held, the next sign-in pushes out the oldest, whose client must sign in again.
            while (tokenOrder.size() > kMaxTokens) {
                tokens.erase(tokenOrder.front());
                tokenOrder.pop_front();
            }
        }
        Reply(res, 200, {{"token", token}});
    }

    // Replies with id and name for each file of a category, sorted by name. A well-formed category
    // without a folder is not an error and gives an empty result.
    void List(const httplib::Request& req, httplib::Response& res) {
        if (!Authorized(req)) return Reply(res, 401, {{"detail", "Invalid token."}});
        if (req.get_param_value("game_name") != kGameName)
            return Reply(res, 404, {{"detail", "Unknown game."}});
        const std::string category = req.get_param_value("category");
        if (!PlainName(category)) return Reply(res, 400, {{"detail", "Bad category."}});
        const auto listed = Category(category);
        // Recording the paths now lets a following download find its file without walking the
        // root.
        Index(category, listed);
        json result = json::array();
        for (const auto& [name, path] : listed)
            result.push_back({{"id", FileId(category, name)}, {"name", name}});
        Reply(res, 200, {{"result", result}});
    }

    void Send(const httplib::Request& req, httplib::Response& res) {
        if (!Authorized(req)) return Reply(res, 401, {{"detail", "Invalid token."}});
        // The route's pattern has already limited this to 16 lowercase hex digits.
        const std::optional<fs::path> file = Find(req.matches[1]);
        std::error_code ec;
        // On failure file_size returns a meaningless value and sets `ec`, so the size is used only
        // after the check below.
        const auto size = file ? fs::file_size(*file, ec) : 0;
        if (!file || ec) return Reply(res, 404, {{"detail", "Not found."}});
        // The content provider runs after Send has returned, so it must share ownership of the
        // stream. A shared pointer also keeps the lambda copyable, which a captured ifstream would
        // not.
        auto stream = std::make_shared<std::ifstream>(*file, std::ios::binary);
        if (!*stream) return Reply(res, 404, {{"detail", "Not found."}});
        const int rate = options.bytesPerSecond;
        // Paced: a chunk a twentieth of a second long, each sent once the bytes before it
        // have had their time.
        const std::size_t most =
            rate > 0 ? std::max<std::size_t>(512, static_cast<std::size_t>(rate) / 20) : 64 * 1024;
        // Shared for the same reason, and empty until the first chunk, so pacing starts with the
        // actual sending and not with the request.
        auto started = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
        res.set_content_provider(
            static_cast<std::size_t>(size), ContentType(*file),
            [stream, rate, most, started](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                // At 100000 bytes a second a chunk is 5000 bytes, and the one at offset 5000 waits
                // until 0.05 s after the start. Waiting for a point in time rather than a fixed
                // pause keeps delays from adding up. At 8000 a twentieth would be 400 bytes, so
                // the minimum of 512 applies.
                if (rate > 0) {
                    if (!*started) *started = std::chrono::steady_clock::now();
                    std::this_thread::sleep_until(
                        **started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(static_cast<double>(offset) / rate)));
                }
                std::vector<char> chunk(std::min(length, most));
                // The library's offset decides the position, not where the last read ended.
                stream->seekg(static_cast<std::streamoff>(offset));
                stream->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                const auto got = static_cast<std::size_t>(stream->gcount());
                // If the file became shorter than the announced size, nothing is read and false
                // ends the transfer.
                return got > 0 && sink.write(chunk.data(), got);
            });
    }
};

PictureServer::PictureServer(PictureServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

// The handlers refer to the Impl, so the server is stopped before its members go away.
PictureServer::~PictureServer() {
    Stop();
}

// Registers the routes and starts listening, returning what the loopback server reports. A call
// while a port is already open returns that port and registers nothing a second time.
int PictureServer::Start(std::string* error) {
    Impl& s = *impl_;
    if (s.server.port() > 0) return s.server.port();
    std::error_code ec;
    // Only logged, since each listing reads the disk afresh and a folder created later is picked
    // up without a restart.
    if (!fs::is_directory(s.options.root, ec) && s.options.log)
        s.options.log("no folder at " + s.options.root.string() + " yet: every category lists empty");
    httplib::Server& http = s.server.http();
    http.set_payload_max_length(kMaxFormBytes);
    // Headers and body go out as separate writes; without this, Nagle's algorithm holds
    // the body until the client's delayed ACK, some 40 ms for every small file.
    http.set_tcp_nodelay(true);
    // Registered with and without the final slash, because a pattern has to match the whole path.
    http.Post("/api/v1/auth/", [&s](const httplib::Request& q, httplib::Response& r) { s.SignIn(q, r); });
    http.Post("/api/v1/auth", [&s](const httplib::Request& q, httplib::Response& r) { s.SignIn(q, r); });
    http.Get("/api/v1/storage", [&s](const httplib::Request& q, httplib::Response& r) { s.List(q, r); });
    http.Get(R"(/api/v1/storage/([0-9a-f]{16}))",
             [&s](const httplib::Request& q, httplib::Response& r) { s.Send(q, r); });
    // Writes method, path, category and status. Headers and bodies are left out, which keeps
    // tokens and passwords out of the log.
    http.set_logger([&s](const httplib::Request& q, const httplib::Response& r) {
        std::string line = q.method + " " + q.path;
        if (q.has_param("category")) line += " category=" + q.get_param_value("category");
        s.Log(line + " -> " + std::to_string(r.status));
    });
    return s.server.Start(s.options.port, error);
}

// Runs again from the destructor even after an explicit call. Tokens and known ids stay in memory,
// as only the server is stopped.
void PictureServer::Stop() {
    impl_->server.Stop();
}

int PictureServer::port() const {
    return impl_->server.port();
}

}  // namespace tvpics
