#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

/// The promotion server's request and reply.
///
/// Request: GET <base> + "/api/show/app/" + app id + "?uuid=" + advertising id +
/// "&secret=" + key, each value percent-encoded. Reply: a JSON object whose "about" is an
/// array with one object per promoted application: "url" (its store link) and "files", an
/// array of {"type", "url"}; type "icon" is the application's icon, "vertical" its banner.
/// Other members are not used.
class PromoProtocol {
public:
    /// The page holds at most this many applications; the rest of a longer list is dropped.
    static constexpr size_t kMaxApps = 50;

    struct App {
        std::string storeUrl;
        std::string iconUrl;    ///< empty when the reply names none
        std::string bannerUrl;  ///< empty when the reply names none
    };

    static std::string ListUrl(std::string_view base, std::string_view appId, std::string_view udid,
                               std::string_view secret);
    /// The applications of a reply in server order; nothing (and `error`) when the text is
    /// not an object with an "about" array. Entries that are not objects are skipped; a
    /// "url" or a file "url" that is not a string reads as empty; only a JSON string "icon"
    /// or "vertical" names a picture.
    static std::optional<std::vector<App>> Parse(std::string_view reply, std::string* error = nullptr);
    static std::string PercentEncode(std::string_view text);
};

}  // namespace tv
