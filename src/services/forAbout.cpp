/*
 * Fetches the promotion list and then its pictures, storing everything in static arrays that share
 * one index per application. Start obtains the advertising id, Update waits until there is one and
 * then sends the list request once. OnList sizes the arrays and starts an icon and a banner
 * request per entry. Each picture's completion fills its own slot, and a generation number lets
 * replies belonging to an older list be ignored.
 */
#include "services/forAbout.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/io/BuildConfig.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "services/PromoProtocol.h"

namespace tv {

std::string forAbout::udid;
std::vector<std::string> forAbout::linkabout;
std::vector<std::shared_ptr<Texture>> forAbout::icon_tex, forAbout::baner_tex;
std::vector<forAbout::PictureState> forAbout::iconState, forAbout::banerState;
int forAbout::count = 0, forAbout::counticon = 0, forAbout::countbaner = 0;
forAbout::ListState forAbout::listState = forAbout::ListState::NotStarted;
int forAbout::generation_ = 0;

namespace {

std::chrono::milliseconds Millis(float seconds) {
    // Fractions of a second survive: 12.5 becomes 12500 ms. Anything below a millisecond is cut
    // off.
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace

void forAbout::ResetData() {
    udid.clear();
    linkabout.clear();
    icon_tex.clear();
    baner_tex.clear();
    iconState.clear();
    banerState.clear();
    count = counticon = countbaner = 0;
    listState = ListState::NotStarted;
    // The number goes up and is not zeroed, so pictures still on their way for the old data no
    // longer match. The per-object isstart flag is not touched, so an object that has already
    // asked does not ask again.
    ++generation_;
}

void forAbout::Awake() {
    if (const BuildConfig* config = engine().Get<BuildConfig>()) {
        // Values set on the object before it wakes win over the build's settings.
        if (url.empty()) url = config->Get("promo_server").value_or("");
        if (app_id.empty()) app_id = config->Get("promo_app_id").value_or("");
        if (secret.empty()) secret = config->Get("promo_secret").value_or("");
    }
}

void forAbout::Start() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    if (udid.empty())
        if (PlatformServices* ps = engine().Get<PlatformServices>(); ps && ps->advertisingId)
            udid = ps->advertisingId->Get();
}

void forAbout::Update() {
    // Checked every frame since the id is a public static that may be filled after Start; while it
    // is empty no request is sent and the state stays NotStarted.
    if (!udid.empty() && !isstart) StartList();
}

void forAbout::StartList() {
    // Set before any exit, so a missing setting is logged once and not on every frame.
    isstart = true;
    WebRequestQueue* web = engine().Get<WebRequestQueue>();
    if (url.empty() || app_id.empty() || !web) {
        Log::Info("about page: no promotion server set; the page stays empty");
        listState = ListState::Failed;
        return;
    }
    auto request = WebRequest::Get(PromoProtocol::ListUrl(url, app_id, udid, secret));
    request->SetTimeout(Millis(listTimeoutSeconds));
    request->SetMaxReplyBytes(static_cast<size_t>(maxListBytes));
    // The reply can outlast this object, in which case it is dropped.
    Ref<forAbout> self(this);
    request->SetOnComplete([self](WebRequest& reply) {
        if (forAbout* me = self.get()) me->OnList(reply);
    });
    listState = ListState::Loading;
    web->Send(request);
}

void forAbout::OnList(WebRequest& reply) {
    if (!reply.Succeeded()) {
        // The address carries the key; the log masks it, and names only the outcome.
        Log::Warning("about page: the promotion list did not load (" + reply.error() + ", status " +
                     std::to_string(reply.status()) + ")");
        listState = ListState::Failed;
        return;
    }
    std::string why;
    // A valid reply with an empty "about" array is not an error: it ends as Done with a count of
    // 0.
    const auto apps = PromoProtocol::Parse(reply.text(), &why);
    if (!apps) {
        Log::Warning("about page: unreadable promotion list: " + why);
        listState = ListState::Failed;
        return;
    }
    const size_t n = apps->size();
    // Must precede the FetchPicture calls, which copy the new number into their callbacks.
    ++generation_;
    // All five arrays get the same length before any fetch, because FetchPicture writes to its
    // slot at once when there is no address.
    linkabout.assign(n, {});
    icon_tex.assign(n, nullptr);
    baner_tex.assign(n, nullptr);
    iconState.assign(n, PictureState::Pending);
    banerState.assign(n, PictureState::Pending);
    count = static_cast<int>(n);
    // Done refers to the list alone; the pictures may still be Pending.
    listState = ListState::Done;
    for (size_t i = 0; i < n; ++i) {
        linkabout[i] = (*apps)[i].storeUrl;
        FetchPicture((*apps)[i].iconUrl, i, true);
        FetchPicture((*apps)[i].bannerUrl, i, false);
    }
}

void forAbout::FetchPicture(const std::string& pictureUrl, size_t index, bool icon) {
    auto& states = icon ? iconState : banerState;
    WebRequestQueue* web = engine().Get<WebRequestQueue>();
    if (pictureUrl.empty() || !web) {
        states[index] = PictureState::Missing;
        return;
    }
    auto request = WebRequest::Get(pictureUrl);
    request->SetTimeout(Millis(pictureTimeoutSeconds));
    request->SetMaxReplyBytes(static_cast<size_t>(maxPictureBytes));
    // Copied so that the callback needs no pointer to this object; it works on statics and can
    // finish after the object is destroyed.
    const int maxSide = maxPictureSide;
    // A picture of a list that has since been dropped finds nothing to fill.
    const int generation = generation_;
    request->SetOnComplete([index, icon, maxSide, generation](WebRequest& reply) {
        auto& st = icon ? iconState : banerState;
        auto& slots = icon ? icon_tex : baner_tex;
        // Example: requests of the first list carry 1; after ResetData the number is 2, so their
        // late replies return here without touching the new arrays.
        if (generation != generation_ || index >= st.size()) return;
        std::shared_ptr<Texture> tex;
        std::string why = reply.error();
        if (reply.Succeeded()) {
            const auto bytes = reply.bytes();
            Image img = ImageCodec::Decode(bytes.data(), bytes.size(), &why);
            // Both sides must be within the limit: with 2048, a 2048 x 2048 picture passes and a
            // 2049 x 10 one is treated as missing.
            if (!img.empty() && img.width <= maxSide && img.height <= maxSide)
                tex = Texture::FromImage(std::move(img));
            else if (!img.empty())
                why = "picture too large";
        }
        if (!tex) {
            // Logged counting from 1, so index 0 appears as picture 1.
            Log::Warning(std::string("about page: ") + (icon ? "icon " : "banner ") +
                         std::to_string(index + 1) + " missing (" + (why.empty() ? "no picture" : why) + ")");
            st[index] = PictureState::Missing;
            return;
        }
        // The texture is stored before the state turns to Arrived, so that state implies a filled
        // slot.
        slots[index] = std::move(tex);
        st[index] = PictureState::Arrived;
        ++(icon ? counticon : countbaner);
    });
    web->Send(request);
}

}  // namespace tv
