// The picture server's replies: the sign-in reply (its token), the listing of a category and
// the names in it, which become file names on the player's disk. The first byte picks the
// reply and its HTTP status; the rest is the body.
//   bit 0     0: sign-in reply, 1: listing
//   bits 1-2  status 200, 201, 401 or 500
//   bit 3     the listing skips names containing "_colored" (as the bundle downloader does)
// A token never reaches a log line; every listed name stays inside the picture's folder.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/net/WebRequest.h"
#include "gallery/PictureServerProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    static const long kStatus[] = {200, 201, 401, 500};
    const long status = kStatus[(mode >> 1) & 3];
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    using namespace tv;
    fuzz::LogWatch log;
    auto reply = WebRequest::Answered(status, body);

    if (!(mode & 1)) {
        const std::string token = PictureServerProtocol::TokenFrom(*reply);
        // A refused sign-in is logged with its reply, but never with the token it held.
        const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
        if (doc.is_object() && doc.contains("token") && doc["token"].is_string())
            FUZZ_CHECK(!log.Shows(doc["token"].get<std::string>()));
        if (!token.empty()) {
            FUZZ_CHECK(reply->Succeeded());
            FUZZ_CHECK(token.size() <= 4096);
            for (unsigned char c : token) FUZZ_CHECK(c >= 0x20 && c != 0x7f);
            FUZZ_CHECK(!log.Shows(token));
        }
        return 0;
    }

    std::vector<PictureServerProtocol::Entry> entries;
    int skipped = -1;
    const PictureDownloadFailure f = PictureServerProtocol::ParseListing(
        *reply, "tovanel_wt_Fuzz", (mode & 8) ? "_colored" : "", entries, &skipped);
    FUZZ_CHECK(skipped >= 0);
    if (f != PictureDownloadFailure::None) {
        FUZZ_CHECK(entries.empty());
        return 0;
    }
    FUZZ_CHECK(reply->Succeeded() && !entries.empty());
    for (const PictureServerProtocol::Entry& e : entries) {
        FUZZ_CHECK(!e.id.empty() && e.id.size() <= 512);
        FUZZ_CHECK(PictureServerProtocol::IsSafeFileName(e.name));
        if (mode & 8) FUZZ_CHECK(e.name.find("_colored") == std::string::npos);
    }
    // The first name as the downloaders store it: a file right inside the picture's folder.
    static const std::filesystem::path folder = fuzz::ScratchFolder() / "picture";
    auto file = WebRequest::Answered(200, "x");
    FUZZ_CHECK(PictureServerProtocol::StoreFile(*file, folder, entries.front().name) ==
               PictureDownloadFailure::None);
    const std::filesystem::path stored = folder / entries.front().name;
    FUZZ_CHECK(stored.parent_path() == folder && std::filesystem::is_regular_file(stored));
    std::filesystem::remove(stored);
    FUZZ_CHECK(std::filesystem::is_empty(folder));
    return 0;
}
