/*
 * Builds the address of the promo list request and turns the JSON reply into a list of apps.
 * Neither step does any network work; the caller sends the request and passes the reply text to
 * Parse.
 */
#include "services/PromoProtocol.h"

#include <nlohmann/json.hpp>

namespace tv {

std::string PromoProtocol::PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned, since a negative char would give a negative index into the hex
    // digits. A space, 0x20, becomes "%20"; a multi-byte UTF-8 character is encoded byte by byte.
    for (unsigned char c : text) {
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

std::string PromoProtocol::ListUrl(std::string_view base, std::string_view appId, std::string_view udid,
                                   std::string_view secret) {
    // Trailing slashes are removed so that the path below does not start with a double slash.
    std::string b(base);
    while (!b.empty() && b.back() == '/') b.pop_back();
    return b + "/api/show/app/" + PercentEncode(appId) + "?uuid=" + PercentEncode(udid) +
           "&secret=" + PercentEncode(secret);
}

std::optional<std::vector<PromoProtocol::App>> PromoProtocol::Parse(std::string_view reply,
                                                                    std::string* error) {
    const auto fail = [&](const char* why) -> std::optional<std::vector<App>> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The false argument turns exceptions off: malformed text gives a discarded value, which is
    // tested next.
    const nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("the reply is not a JSON object");
    const auto about = j.find("about");
    if (about == j.end() || !about->is_array()) return fail("the reply has no \"about\" list");
    std::vector<App> apps;
    for (const nlohmann::json& entry : *about) {
        if (!entry.is_object()) continue;
        // Tested before adding, so the list stops at kMaxApps; skipped non-object entries do not
        // count.
        if (apps.size() == kMaxApps) break;
        App app;
        if (auto u = entry.find("url"); u != entry.end() && u->is_string())
            app.storeUrl = u->get<std::string>();
        if (auto files = entry.find("files"); files != entry.end() && files->is_array()) {
            for (const nlohmann::json& f : *files) {
                if (!f.is_object()) continue;
                const auto type = f.find("type");
                const auto url = f.find("url");
                if (type == f.end() || !type->is_string() || url == f.end() || !url->is_string()) continue;
                const std::string t = type->get<std::string>();
                // Other types are ignored, and a later file of the same type replaces the earlier
                // one.
                if (t == "icon")
                    app.iconUrl = url->get<std::string>();
                else if (t == "vertical")
                    app.bannerUrl = url->get<std::string>();
            }
        }
        // An entry without a usable url or files is still added, with those fields left unfilled,
        // so callers must check them.
        apps.push_back(std::move(app));
    }
    return apps;
}

}  // namespace tv
