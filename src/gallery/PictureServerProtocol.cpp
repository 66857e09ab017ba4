/*
 * Builds the requests to the picture server and turns its replies into a token, a list of entries
 * or a stored file. The account comes from the build settings, and AuthRequest uses it to sign in.
 * TokenFrom's result then goes into the listing and file requests, whose replies ParseListing and
 * StoreFile check before passing anything on. Failed replies are sorted by FailureOf, so callers
 * see one set of failure reasons. No state is kept between calls; the token and the limits come
 * from the caller.
 */
#include "gallery/PictureServerProtocol.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Files.h"
#include "engine/io/TextureArchive.h"
#include "engine/net/WebRequest.h"

namespace tv {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxTokenText = 4096;
constexpr std::size_t kMaxIdLength = 512;
constexpr std::size_t kLoggedReply = 300;

std::chrono::milliseconds Millis(float seconds) {
    // Zero and negative times become 1 ms, while 2.5 seconds gives 2500 ms.
    return std::chrono::milliseconds(static_cast<long long>(std::max(0.001f, seconds) * 1000.0f));
}

std::size_t Cap(int bytes) {
    // Raised to at least 1 before the cast, because a negative int would turn into a huge unsigned
    // cap.
    return static_cast<std::size_t>(std::max(1, bytes));
}

// Unreserved characters pass, everything else is %XX: an id or a category can then
// never change which path or query the request goes to.
std::string PercentEncode(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned char so that bytes from 0x80 up still give table indexes from 0 to 15. A
    // slash, 0x2F, becomes "%2F".
    for (unsigned char c : s) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A short, single-line, masked excerpt of a reply for the log.
std::string Excerpt(std::string_view text) {
    std::string out(text.substr(0, kLoggedReply));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    if (text.size() > kLoggedReply) out += "...";
    return Log::Mask(out);
}

std::string Describe(const WebRequest& reply) {
    // The request's own error text wins; the status is used when there is none.
    std::string why = reply.error().empty() ? "HTTP status " + std::to_string(reply.status()) : reply.error();
    return why;
}

std::shared_ptr<WebRequest> Prepared(std::shared_ptr<WebRequest> request, std::string_view token,
                                     float seconds, int maxBytes, const PictureServerLimits& limits) {
    request->SetHeader("Content-Type", "application/json; charset-utf8");
    // The token is placed as given, including the quotes that TokenFrom leaves around it.
    request->SetHeader("Authorization", "Token " + std::string(token));
    request->SetTimeout(Millis(seconds));
    request->SetStallTimeout(Millis(limits.stallSeconds));
    request->SetMaxReplyBytes(Cap(maxBytes));
    return request;
}

}  // namespace

std::optional<PictureServerProtocol::Account> PictureServerProtocol::AccountFrom(const BuildConfig* config) {
    // The order matters: the values are read by position and fill Account in the same order below.
    static const char* names[] = {"picture_server", "picture_server_username", "picture_server_email",
                                  "picture_server_password"};
    std::string missing;
    std::string values[4];
    for (int i = 0; i < 4; ++i) {
        // Without a config each setting counts as missing, so the warning names all four at once.
        // A setting that is present but empty is accepted here.
        std::optional<std::string> v = config ? config->Get(names[i]) : std::nullopt;
        if (v)
            values[i] = *v;
        else
            missing += std::string(missing.empty() ? "" : ", ") + names[i];
    }
    if (!missing.empty()) {
        Log::Warning("picture server: the build settings lack " + missing +
                     "; pictures cannot be downloaded");
        return std::nullopt;
    }
    // Trailing slashes are dropped from the base address because the request paths begin with one
    // of their own.
    Account a{values[0], values[1], values[2], values[3]};
    while (!a.baseUrl.empty() && a.baseUrl.back() == '/') a.baseUrl.pop_back();
    return a;
}

std::shared_ptr<WebRequest> PictureServerProtocol::AuthRequest(const Account& account,
                                                               const PictureServerLimits& limits) {
    auto request = WebRequest::PostForm(
        account.baseUrl + "/api/v1/auth/",
        {{"username", account.username}, {"email", account.email}, {"password", account.password}});
    request->SetTimeout(Millis(limits.authSeconds));
    request->SetStallTimeout(Millis(limits.stallSeconds));
    request->SetMaxReplyBytes(Cap(limits.authMaxBytes));
    return request;
}

std::shared_ptr<WebRequest> PictureServerProtocol::ListingRequest(const Account& account,
                                                                  std::string_view category,
                                                                  std::string_view token,
                                                                  const PictureServerLimits& limits) {
    // The category is encoded since it contains the picture's name; the game name is a constant
    // and goes in unchanged.
    std::string url = account.baseUrl + "/api/v1/storage?game_name=" + std::string(kGameName) +
                      "&category=" + PercentEncode(category);
    return Prepared(WebRequest::Get(std::move(url)), token, limits.listingSeconds, limits.listingMaxBytes,
                    limits);
}

std::shared_ptr<WebRequest> PictureServerProtocol::FileRequest(const Account& account, std::string_view id,
                                                               std::string_view token,
                                                               const PictureServerLimits& limits) {
    return Prepared(WebRequest::Get(account.baseUrl + "/api/v1/storage/" + PercentEncode(id)), token,
                    limits.fileSeconds, limits.fileMaxBytes, limits);
}

std::string PictureServerProtocol::TokenFrom(const WebRequest& reply) {
    const std::string_view text = reply.text();
    // With exceptions switched off, text that is not JSON gives a discarded value, which fails the
    // object test below and ends as an empty token.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    std::string token;
    if (doc.is_object() && doc.contains("token")) {
        // Masked from here on, wherever it turns up; the member never reaches a log line.
        if (doc["token"].is_string()) Log::RegisterSecret(doc["token"].get<std::string>());
        if (reply.Succeeded() && doc["token"].is_string() &&
            !doc["token"].get_ref<const std::string&>().empty()) {
            // dump() gives the JSON text with its quotes, so the value abc is kept as five
            // characters.
            token = doc["token"].dump();
            // The quoted form is registered as well as the bare value, since this is the form the
            // requests carry.
            Log::RegisterSecret(token);
            for (unsigned char c : token)
                if (c < 0x20 || c == 0x7f) token.clear();
            // The limit applies to the JSON text, quotes and escapes included. A longer token is
            // dropped whole, as a shortened one would be useless.
            if (token.size() > kMaxTokenText) token.clear();
        }
        // Removed before the document is dumped for the warning below.
        doc.erase("token");
    }
    if (token.empty()) {
        // A reply that parsed is shown from the document, which no longer has its token member;
        // other text is shown as it came.
        const std::string shown = doc.is_discarded() ? Excerpt(text) : Excerpt(doc.dump());
        const std::string why = reply.Succeeded() ? std::string("no usable token") : Describe(reply);
        Log::Warning("picture server: authentication failed: " + why + "; reply: " + shown);
    }
    return token;
}

// Accepts a listing whole or not at all: the first bad entry empties the output and ends the
// parse. The caller can therefore take a result of None to mean at least one entry, with a usable
// id and a checked name.
PictureDownloadFailure PictureServerProtocol::ParseListing(const WebRequest& reply, std::string_view category,
                                                           std::string_view skipNameContaining,
                                                           std::vector<Entry>& out, int* skipped) {
    const std::string what = "picture server: listing of " + std::string(category);
    // Clearing the output here drops the entries already gathered before the bad one.
    auto refuse = [&](PictureDownloadFailure f, const std::string& why) {
        Log::Warning(what + " refused: " + why);
        out.clear();
        return f;
    };
    if (skipped) *skipped = 0;
    out.clear();
    if (!reply.Succeeded()) {
        Log::Warning(what + " failed: " + Describe(reply) + "; reply: " + Excerpt(reply.text()));
        // Callers get the reason from the reply itself, so a refused token is told apart from a
        // malformed listing.
        return FailureOf(reply);
    }
    const std::string_view text = reply.text();
    if (text.empty() || text == "[]") return refuse(PictureDownloadFailure::BadReply, "empty reply");
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object() || !doc.contains("result") || !doc["result"].is_array())
        return refuse(PictureDownloadFailure::BadReply, "not a listing: " + Excerpt(text));
    for (const json& item : doc["result"]) {
        if (!item.is_object() || !item.contains("name"))
            return refuse(PictureDownloadFailure::BadReply, "an entry without a name");
        // The search runs over the name's JSON text, quotes included, so a part ending in a quote
        // can match just the end of a name. It comes before the id check, so an entry left out
        // needs no usable id.
        if (!skipNameContaining.empty() &&
            item["name"].dump().find(skipNameContaining) != std::string::npos) {
            // Entries left out are not added to the output; a listing in which all are left out is
            // refused as empty.
            if (skipped) ++*skipped;
            continue;
        }
        const json& name = item["name"];
        // Points into the parsed document, which outlives the loop.
        const json* id = item.contains("id") ? &item["id"] : nullptr;
        if (!name.is_string() || !id || !(id->is_string() || id->is_number_integer()))
            return refuse(PictureDownloadFailure::BadReply, "an entry without a text id and name");
        Entry e;
        e.name = name.get<std::string>();
        // An integer id is turned into its digits, so 42 and "42" both give the text 42.
        e.id = id->is_string() ? id->get<std::string>() : id->dump();
        if (e.id.empty() || e.id.size() > kMaxIdLength)
            return refuse(PictureDownloadFailure::BadReply, "an entry with an unusable id");
        // One unsafe name refuses the whole listing, so no file of it is fetched.
        if (!IsSafeFileName(e.name))
            return refuse(PictureDownloadFailure::UnsafeName,
                          "file name " + Excerpt(name.dump()) + " would leave the picture's folder");
        out.push_back(std::move(e));
    }
    // Nothing to store is no picture: the view would find no files behind the flag.
    if (out.empty()) return refuse(PictureDownloadFailure::BadReply, "no files listed");
    return PictureDownloadFailure::None;
}

// Applied to listed names, to the name given to StoreFile and to the picture's own folder name.
// Besides the archive's rule, it limits the length to what an atomic write can take and refuses
// names with a leading dot.
bool PictureServerProtocol::IsSafeFileName(std::string_view name) {
    return TextureArchive::IsSafeEntryName(name) && name.size() <= Files::kMaxAtomicNameBytes &&
           name.front() != '.';
}

PictureDownloadFailure PictureServerProtocol::StoreFile(const WebRequest& reply,
                                                        const std::filesystem::path& folder,
                                                        const std::string& name) {
    if (!reply.Succeeded()) {
        Log::Warning("picture server: file " + name + " failed: " + Describe(reply));
        return FailureOf(reply);
    }
    const std::int64_t announced = reply.declaredLength();
    // A negative length means that none was announced, and the check is skipped. With 1000 bytes
    // announced and 900 received, the file is refused before anything is written.
    if (announced >= 0 && static_cast<std::uint64_t>(announced) != reply.bytes().size()) {
        Log::Warning("picture server: file " + name + " arrived with " +
                     std::to_string(reply.bytes().size()) + " of " + std::to_string(announced) + " bytes");
        return PictureDownloadFailure::Incomplete;
    }
    // The name is checked again here because this method accepts names from callers, whether or
    // not they came through ParseListing.
    std::optional<std::filesystem::path> target =
        IsSafeFileName(name) ? Files::SafeJoin(folder, name) : std::nullopt;
    if (!target) {
        Log::Warning("picture server: refused to store a file outside " + folder.string());
        return PictureDownloadFailure::UnsafeName;
    }
    // The folder has to exist before the write, and if it cannot be created the write is not
    // tried.
    if (!Files::CreateFolder(folder) || !Files::WriteAtomic(*target, reply.bytes()))
        return PictureDownloadFailure::Storage;
    return PictureDownloadFailure::None;
}

PictureDownloadFailure PictureServerProtocol::FailureOf(const WebRequest& reply) {
    if (reply.Succeeded()) return PictureDownloadFailure::None;
    // Tested before the result, which would otherwise sort a timeout under one of the cases below.
    if (reply.timedOut()) return PictureDownloadFailure::TimedOut;
    switch (reply.result()) {
        case WebResult::HttpError:
            // Only 401 and 403 count as a refused account or token, which makes the download call
            // TokenRefused. Other HTTP errors, such as 404 or 500, become BadReply and leave the
            // token in place.
            return reply.status() == 401 || reply.status() == 403 ? PictureDownloadFailure::Unauthorized
                                                                  : PictureDownloadFailure::BadReply;
        case WebResult::Refused:
            return PictureDownloadFailure::NotConfigured;
        default:
            return PictureDownloadFailure::Network;
    }
}

}  // namespace tv
