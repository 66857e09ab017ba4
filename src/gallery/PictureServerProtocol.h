#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gallery/PictureDownloadFailure.h"
#include "gallery/PictureServerTuning.h"

namespace tv {

class BuildConfig;
class WebRequest;

/// The picture server's wire protocol, shared by both downloaders: authentication, the
/// file listing of a category and the download of one file, plus the checks that keep
/// what a server sends from reaching anything but the picture's own folder.
///
/// The server's address and account are build settings (no built-in values):
///   picture_server           base address, an https origin (plain http only for loopback)
///   picture_server_username  the service account
///   picture_server_email
///   picture_server_password  a secret: masked in every log line
class PictureServerProtocol {
public:
    static constexpr std::string_view kGameName = "tovanel_white_levels";
    static constexpr std::string_view kPictureFilesPrefix = "tovanel_wt_";
    static constexpr std::string_view kBundlePrefix = "tovanel_wabA_";

    struct Account {
        std::string baseUrl;
        std::string username;
        std::string email;
        std::string password;
    };
    /// The account of the build settings; empty (and the missing names logged) when incomplete.
    static std::optional<Account> AccountFrom(const BuildConfig* config);

    static std::shared_ptr<WebRequest> AuthRequest(const Account& account, const PictureServerLimits& limits);
    /// `token` is sent as it was kept: "Token " + token, even when empty.
    static std::shared_ptr<WebRequest> ListingRequest(const Account& account, std::string_view category,
                                                      std::string_view token,
                                                      const PictureServerLimits& limits);
    static std::shared_ptr<WebRequest> FileRequest(const Account& account, std::string_view id,
                                                   std::string_view token, const PictureServerLimits& limits);

    /// The token of a finished authentication: the JSON text of the reply's "token" member
    /// (a JSON string keeps its double quotes). Empty when the request failed or the reply
    /// holds no usable token; the reply is then logged without any token in it.
    static std::string TokenFrom(const WebRequest& reply);

    struct Entry {
        std::string id;
        std::string name;
    };
    /// The files of a finished listing, in the server's order. Entries whose name, as JSON
    /// text, contains `skipNameContaining` (when not empty) are left out and counted in
    /// `skipped`. Fails (and logs why) on a transport or HTTP error, an empty or "[]"
    /// reply, anything that is not {"result": [{"id": "...", "name": "..."}, ...]}, and a
    /// kept name that IsSafeFileName refuses.
    static PictureDownloadFailure ParseListing(const WebRequest& reply, std::string_view category,
                                               std::string_view skipNameContaining, std::vector<Entry>& out,
                                               int* skipped = nullptr);

    /// A plain file name that stays inside its folder: the texture archive's rule for
    /// entry names (no separator, no "..", no ':', no control character), short enough to be
    /// written atomically (Files::kMaxAtomicNameBytes), and not starting with '.' (dot names
    /// are where unfinished writes live).
    static bool IsSafeFileName(std::string_view name);

    /// Writes a finished file request into folder/name: only a successful reply whose
    /// length matches what it announced, through a temporary file renamed into place, so a
    /// broken transfer or a kill mid-write never leaves a partial file under the real name.
    static PictureDownloadFailure StoreFile(const WebRequest& reply, const std::filesystem::path& folder,
                                            const std::string& name);

    /// What a failed request counts as.
    static PictureDownloadFailure FailureOf(const WebRequest& reply);
};

}  // namespace tv
