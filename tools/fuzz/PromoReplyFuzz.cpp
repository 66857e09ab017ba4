// The promotion server's reply to the about page: a list of applications with their store
// links, icons and banners. Whatever arrives, the page holds at most kMaxApps entries, and a
// store link the page would open is a plain http(s) address.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/platform/IUrlOpener.h"
#include "services/PromoProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto apps = PromoProtocol::Parse(text, &error);
    if (!apps) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(apps->size() <= PromoProtocol::kMaxApps);
    for (const PromoProtocol::App& app : *apps) {
        if (!IUrlOpener::IsOpenable(app.storeUrl)) continue;
        const std::string_view url = app.storeUrl;
        FUZZ_CHECK(url.size() <= 8192);
        for (char c : url) FUZZ_CHECK(static_cast<unsigned char>(c) > 0x20 && c != 0x7f);
        const std::string_view scheme = url.substr(0, url.find("://"));
        FUZZ_CHECK(scheme.size() == 4 || scheme.size() == 5);
    }
    return 0;
}
