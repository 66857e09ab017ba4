/*
 * Tests the promotion page from the request URL up to the finished scene. The pure parts, building
 * the URL, reading the reply and deciding on a swipe, are checked with plain values. The page
 * tests start a local HTTP server, point the environment at it, and only then create the host,
 * which fetches the list and its pictures while StepUntil runs frames in real time. forAbout holds
 * the downloaded list and picture states in static members, and Aboutnew shows them as a carousel
 * and opens links through a fake opener that records them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "PromoServer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/platform/FakeUrlOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/TestHost.h"
#include "services/AboutSwipe.h"
#include "services/Aboutnew.h"
#include "services/PromoProtocol.h"
#include "services/forAbout.h"
#include "session/SceneLoading.h"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

TEST(PromoProtocolTest, TheRequestCarriesItsValuesEncoded) {
    // The server address ends in a slash here and not in the next case, yet both give a single
    // slash before "api". The reserved characters of the secret are escaped so that "&" and "="
    // cannot start another parameter.
    EXPECT_EQ(PromoProtocol::ListUrl("https://promo.example.com/", "17", "1b4e28ba-2fa1", "k3y+/&="),
              "https://promo.example.com/api/show/app/17?uuid=1b4e28ba-2fa1&secret=k3y%2B%2F%26%3D");
    // Escaped slashes keep the id one path segment, so its ".." cannot climb to another path.
    // Empty values still send their keys.
    EXPECT_EQ(PromoProtocol::ListUrl("http://127.0.0.1:9", "a/../b", "", ""),
              "http://127.0.0.1:9/api/show/app/a%2F..%2Fb?uuid=&secret=");
}

// Separates a reply that is refused as a whole, where Parse returns nothing, from one that is
// accepted with damaged entries dropped or read as empty fields.
TEST(PromoProtocolTest, RepliesAreReadDefensively) {
    struct Case {
        const char* what;
        std::string reply;
        int apps;  // -1: refused
        std::string firstStore, firstIcon, firstBanner;
    };
    // Builds 60 entries, ten more than the limit of 50 expected below, with a comma before each
    // one but the first.
    std::string many = R"({"about":[)";
    for (int i = 0; i < 60; ++i)
        many += std::string(i ? "," : "") + R"({"url":"https://s/)" + std::to_string(i) + "\"}";
    many += "]}";
    const Case cases[] = {
        {"not JSON", "<html>", -1, "", "", ""},
        {"not an object", "[1,2]", -1, "", "", ""},
        {"no list", R"({"apps":[]})", -1, "", "", ""},
        {"an empty list", R"({"about":[]})", 0, "", "", ""},
        {"a whole entry",
         R"({"about":[{"url":"https://s/a","files":[{"type":"icon","url":"http://h/i.png"},{"type":"vertical","url":"http://h/b.png"},{"type":"horizontal","url":"x"}]}],"extra":1})",
         1, "https://s/a", "http://h/i.png", "http://h/b.png"},
        {"types that are not JSON strings",
         R"({"about":[{"url":"u","files":[{"type":["icon"],"url":"i"},{"type":1,"url":"b"}]}]})", 1, "u", "",
         ""},
        {"entries that are not objects are skipped", R"({"about":[3,"x",{"url":"u"}]})", 1, "u", "", ""},
        {"a link that is not a string reads as empty", R"({"about":[{"url":5,"files":"none"}]})", 1, "", "",
         ""},
        {"more than the page holds", many, 50, "https://s/0", "", ""},
    };
    for (const Case& c : cases) {
        const auto apps = PromoProtocol::Parse(c.reply);
        if (c.apps < 0) {
            EXPECT_FALSE(apps) << c.what;
            continue;
        }
        ASSERT_TRUE(apps) << c.what;
        ASSERT_EQ(static_cast<int>(apps->size()), c.apps) << c.what;
        // An accepted empty list has no front entry to look at.
        if (c.apps == 0) continue;
        EXPECT_EQ(apps->front().storeUrl, c.firstStore) << c.what;
        EXPECT_EQ(apps->front().iconUrl, c.firstIcon) << c.what;
        EXPECT_EQ(apps->front().bannerUrl, c.firstBanner) << c.what;
    }
}

TEST(AboutSwipeTest, NoSwipePastTheEndsAndShortDragsAreTaps) {
    struct Case {
        // Horizontal positions of the finger at press and release, then the position in front, the
        // number shown, and the expected change of that position. A move of exactly 5 px is still
        // a tap while 5.5 px is a swipe, so the limit itself is excluded.
        float from, to;
        int front, count, step;
    } cases[] = {
        {100, 200, 0, 3, 0},   // right on the first
        {200, 100, 2, 3, 0},   // left on the last
        {200, 100, 0, 3, 1},   // left: the next
        {100, 200, 2, 3, -1},  // right: the previous
        {100, 105, 1, 3, 0},   // 5 px is no swipe
        {105, 100, 1, 3, 0},  {100, 105.5f, 1, 3, -1},
        {106, 100, 1, 3, 1},  {200, 100, 0, 0, 0},  // nothing shown
        {200, 100, 0, 1, 0},                        // one shown
    };
    for (const Case& c : cases)
        EXPECT_EQ(AboutSwipe::Step(c.from, c.to, c.front, c.count), c.step)
            << c.from << "->" << c.to << " front " << c.front << " of " << c.count;
}

/// Points the build's promotion settings at a local server for one host; unset again after.
class PromoEnv {
public:
    // Environment variables belong to the whole process, so only one of these may exist at a time,
    // and it has to be created before the host that is to use it. The last argument of setenv
    // replaces a value that is already set.
    PromoEnv(int port, const char* appId, const char* secret) {
        setenv("TOVANEL_PROMO_SERVER", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
        setenv("TOVANEL_PROMO_APP_ID", appId, 1);
        setenv("TOVANEL_PROMO_SECRET", secret, 1);
    }
    ~PromoEnv() {
        unsetenv("TOVANEL_PROMO_SERVER");
        unsetenv("TOVANEL_PROMO_APP_ID");
        unsetenv("TOVANEL_PROMO_SECRET");
    }
};

/// An about page wired as a scene builder would, with one RawImage per element.
Aboutnew* MakePage(Scene& s) {
    // Everything the page refers to is created and assigned before EndBuild closes the build.
    s.BeginBuild();
    GameObject* root = s.CreateGameObject("About");
    auto* page = root->AddComponent<Aboutnew>();
    GameObject* banners = s.CreateGameObject("Banners", root->transform());
    GameObject* icons = s.CreateGameObject("Icons", root->transform());
    RectTransform::Of(banners);
    RectTransform::Of(icons);
    // The page has two fields for each row, and here both are given the same object.
    page->panel = page->Panelbaner = banners;
    page->panelicon = page->Panelicon = icons;
    // Returns a factory that the page calls later, after MakePage has returned. It captures only
    // the name pointer, so name must be a string literal or something else that lives as long as
    // the page.
    const auto element = [](const char* name) {
        return [name](Scene& scene, Transform* parent) {
            GameObject* go = scene.CreateGameObject(name, parent);
            RectTransform::Of(go);
            go->AddComponent<RawImage>();
            return go;
        };
    };
    page->element = element("Banner");
    page->elementicon = element("Icon");
    page->blackPanel = s.CreateGameObject("Backdrop", root->transform());
    s.EndBuild();
    return page;
}

/// Steps the host in real time until `done` or the deadline.
bool StepUntil(TestHost& host, const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    // The steady clock is used so that a change of the system time cannot stretch or cut the wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The condition is tested before the deadline, so one that already holds succeeds without
        // a step.
        if (std::chrono::steady_clock::now() > until) return false;
        host.Step();
        // Game time moves on by itself with each step, but the server and the downloads need real
        // time to make progress.
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

TEST(AboutPageTest, TheAuthoredPromotionsArriveInOrderAndOpenTheirStorePages) {
    // This host only tells where the assets are. It is gone before the environment is set, so the
    // host under test is the one that starts with the promotion settings.
    std::unique_ptr<TestHost> probe = std::make_unique<TestHost>();
    const auto assets = probe->paths().AssetDir(), generated = probe->paths().GeneratedDir();
    probe.reset();
    auto entries = tvpromo::PromoServer::LoadEntries(assets / "promo" / "apps.json");
    ASSERT_TRUE(entries);
    // The swipes below reach the third entry.
    ASSERT_GE(entries->size(), 3u);
    tvpromo::PromoServerOptions o;
    o.entries = *entries;
    o.files = generated / "promo";
    o.appId = "17";
    o.secret = "Q3xAmple5ecretKy";
    tvpromo::PromoServer server(o);
    const int port = server.Start();
    ASSERT_GT(port, 0);
    // The id and key repeat the server's own; the next test changes the key alone to be turned
    // away.
    PromoEnv env(port, "17", "Q3xAmple5ecretKy");
    TestHost host;
    Aboutnew* page = MakePage(host.scene());
    // The count grows as banners arrive, so reaching the full number means that the textures read
    // below are there.
    ASSERT_TRUE(StepUntil(host, [&] { return page->count == static_cast<int>(entries->size()); }));
    ASSERT_EQ(forAbout::linkabout.size(), entries->size());
    for (size_t i = 0; i < entries->size(); ++i) {
        EXPECT_EQ(forAbout::linkabout[i], (*entries)[i].store);
        ASSERT_TRUE(forAbout::baner_tex[i]);
        EXPECT_EQ(forAbout::baner_tex[i]->width(), 600);
        EXPECT_EQ(forAbout::baner_tex[i]->height(), 900);
        EXPECT_EQ(forAbout::icon_tex[i]->width(), 192);
    }
    EXPECT_TRUE(page->blackPanel->activeSelf());
    // Swipes walk the carousel and the download button follows the one in front.
    auto* urls = host.runtime().fakes()->urls;
    // Press at position 0, two swipes left to position 2, press, a 3 px move that counts as a tap,
    // one swipe right to position 1, press. The opened links are therefore entries 0, 2 and 1.
    page->PressDownload();
    page->Swipe(300, 100);
    page->Swipe(300, 100);
    page->PressDownload();
    page->Swipe(100, 103);
    page->Swipe(100, 300);
    page->PressDownload();
    ASSERT_EQ(urls->opened.size(), 3u);
    EXPECT_EQ(urls->opened[0], (*entries)[0].store);
    EXPECT_EQ(urls->opened[1], (*entries)[2].store);
    EXPECT_EQ(urls->opened[2], (*entries)[1].store);
    // The rows glide to the one in front; its icon is drawn larger.
    host.Advance(1);
    // Position 1 is in front, so the row has moved left by exactly one step.
    EXPECT_NEAR(RectTransform::Get(page->panel.get())->anchoredPosition().x, -page->bannerStep, 0.5f);
    EXPECT_FLOAT_EQ(page->img[1]->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(page->img[0]->transform()->localScale().x, 1.0f);
}

TEST(AboutPageTest, AWrongKeyLeavesThePageEmpty) {
    tvpromo::PromoServerOptions o;
    o.appId = "17";
    o.secret = "Q3xAmple5ecretKy";
    tvpromo::PromoServer server(o);
    const int port = server.Start();
    ASSERT_GT(port, 0);
    PromoEnv env(port, "17", "not-the-key-0000");
    TestHost host;
    MakePage(host.scene());
    // Waiting for the failed state matters: the count is also 0 before any reply, so checking it
    // alone would prove nothing.
    ASSERT_TRUE(StepUntil(host, [] { return forAbout::listState == forAbout::ListState::Failed; }));
    EXPECT_EQ(forAbout::count, 0);
}

/// A promotion server whose second banner never comes, and whose third icon is no picture.
class StuckServer {
public:
    StuckServer() {
        // The handler is registered before the port is known, but builds its URLs only when a
        // request comes in, and by then port_ is set.
        http_.Get("/api/show/app/9", [this](const httplib::Request&, httplib::Response& res) {
            std::string about;
            for (int i = 1; i <= 3; ++i)
                about += std::string(i > 1 ? "," : "") + R"({"url":"https://store.example.com/)" +
                         std::to_string(i) + R"(","files":[{"type":"icon","url":")" +
                         Url("/icon" + std::to_string(i)) + R"("},{"type":"vertical","url":")" +
                         Url("/banner" + std::to_string(i)) + "\"}]}";
            res.set_content(R"({"about":[)" + about + "]}", "application/json");
        });
        // One pattern serves all the pictures: the first group tells icon from banner, the second
        // is the number from 1 to 3.
        http_.Get(R"(/(icon|banner)(\d))", [this](const httplib::Request& req, httplib::Response& res) {
            const bool banner = req.matches[1] == "banner";
            const int n = std::stoi(req.matches[2]);
            if (banner && n == 2) {
                // Never answers while the test runs.
                for (int i = 0; i < 500 && !release_; ++i) std::this_thread::sleep_for(10ms);
                return;
            }
            if (!banner && n == 3) {
                // The status and content type are fine and only the bytes are wrong, so the
                // failure comes from decoding and not from the download.
                res.set_content("not a picture", "image/png");
                return;
            }
            Image img;
            img.width = banner ? 60 : 20;
            img.height = banner ? 90 : 20;
            // Four bytes per pixel, all 200: a 60x90 banner takes 21600 bytes.
            img.rgba.assign(static_cast<size_t>(img.width * img.height * 4), 200);
            const auto png = ImageCodec::EncodePng(img);
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        // The thread starts only after port_ is written. The constructor then waits until the
        // server is running, so a stop from the destructor cannot come before it listens.
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~StuckServer() {
        // Set before stopping, so that a handler still holding the second banner leaves at its
        // next 10 ms check; otherwise the join could wait for the rest of its 5 s.
        release_ = true;
        http_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
    // Written by the test's thread and read by a server thread, hence atomic.
    std::atomic<bool> release_{false};
};

TEST(AboutPageTest, ABannerThatNeverArrivesNoLongerHoldsUpTheOnesAfterIt) {
    StuckServer server;
    PromoEnv env(server.port(), "9", "anything");
    TestHost host;
    // The downloader lives in the persistent scene and not in the one the page is built in, so it
    // has to be looked up there.
    auto* about = host.engine().scenes().persistentScene().FindObjectOfType<forAbout>(true);
    ASSERT_TRUE(about);
    // 0.4 s is far below the roughly 5 s for which the server holds the banner, so it is the
    // timeout that ends the wait and not the server.
    about->pictureTimeoutSeconds = 0.4f;  // the list is on its way; its pictures are not asked yet
    Aboutnew* page = MakePage(host.scene());
    ASSERT_TRUE(StepUntil(host, [&] { return page->count == 1; }));
    EXPECT_EQ(page->number, 1) << "the first waits for nothing";
    // The stuck banner runs out of time, and the third application shows after it.
    ASSERT_TRUE(StepUntil(
        host, [&] { return page->count == 2; }, 3000ms));
    EXPECT_EQ(forAbout::banerState[1], forAbout::PictureState::Missing);
    // Maps carousel positions to entries of the list: position 1 shows entry 2, because entry 1
    // was passed over.
    EXPECT_EQ(page->shownApps, (std::vector<int>{0, 2}));
    // Its icon was no picture: shown without one.
    EXPECT_EQ(forAbout::iconState[2], forAbout::PictureState::Missing);
    EXPECT_FALSE(page->img[1]->GetComponent<RawImage>()->texture());
    // Moves to position 1. The link opened must be that of the third application, which shows that
    // the button goes through shownApps and does not use the position as a list index.
    page->Swipe(300, 100);
    page->PressDownload();
    ASSERT_EQ(host.runtime().fakes()->urls->opened.size(), 1u);
    EXPECT_EQ(host.runtime().fakes()->urls->opened[0], "https://store.example.com/3");
}

TEST(AboutPageTest, OnlyWebAddressesOpen) {
    TestHost host;
    Aboutnew* page = MakePage(host.scene());
    // The list is filled by hand and no server is involved; shownApps then maps each position to
    // the entry of the same number.
    forAbout::linkabout = {"javascript:alert(1)", "file:///etc/passwd", "https://store.example.com/ok"};
    page->shownApps = {0, 1, 2};
    page->count = 3;
    for (int i = 0; i < 3; ++i) {
        // Puts each entry in front directly, without swipes.
        page->poscount = i;
        page->PressDownload();
    }
    auto* urls = host.runtime().fakes()->urls;
    EXPECT_EQ(urls->opened, std::vector<std::string>{"https://store.example.com/ok"});
    // The other two links did reach the opener and were recorded there as refused; they were not
    // dropped silently by the page.
    EXPECT_EQ(urls->refused.size(), 2u);
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

// The "About" scene as the player meets it: the promotions arrive, a swipe moves the
// carousel, the download button opens the one in front, the back button goes back.
TEST(AboutSceneTest, ThePageShowsThePromotionsAndFollowsTheFinger) {
    std::unique_ptr<TestHost> probe = std::make_unique<TestHost>();
    const auto assets = probe->paths().AssetDir(), generated = probe->paths().GeneratedDir();
    probe.reset();
    tvpromo::PromoServerOptions o;
    o.entries = *tvpromo::PromoServer::LoadEntries(assets / "promo" / "apps.json");
    o.files = generated / "promo";
    o.appId = "3";
    o.secret = "Q3xAmple5ecretKy";
    tvpromo::PromoServer server(o);
    const int port = server.Start();
    ASSERT_GT(port, 0);
    PromoEnv env(port, "3", "Q3xAmple5ecretKy");
    TestHost::Options opts;
    opts.window = true;
    TestHost host(opts);
    ASSERT_TRUE(host.Load("About"));
    auto* page = host.scene().FindObjectOfType<Aboutnew>();
    ASSERT_TRUE(page);
    GameObject* download = host.scene().FindObjectOfType<Aboutnew>()->downloadButton.get();
    ASSERT_TRUE(download);
    // Checked right after loading, while no banner has been counted yet; once all have arrived the
    // button is active and the status text hidden.
    EXPECT_FALSE(download->activeSelf()) << "nothing to download before the first banner";
    ASSERT_TRUE(StepUntil(host, [&] { return page->count == static_cast<int>(o.entries.size()); }));
    EXPECT_TRUE(download->activeSelf());
    EXPECT_FALSE(page->statusText->gameObject()->activeSelf());
    // A finger drags left across the banner: the next one comes to the front.
    host.DragScreen({420, 400}, {120, 400});
    // The scripted drag plays out over frames, so position checks have to wait for its end.
    host.FinishGestures();
    EXPECT_EQ(page->poscount, 1);
    host.DragScreen({270, 400}, {273, 400});  // a tap, not a swipe
    host.FinishGestures();
    EXPECT_EQ(page->poscount, 1);
    download->GetComponent<Button>()->Press();
    auto* urls = host.runtime().fakes()->urls;
    // Exactly one link: the drag and the tap on the banner opened nothing by themselves.
    ASSERT_EQ(urls->opened.size(), 1u);
    EXPECT_EQ(urls->opened[0], o.entries[1].store);
    // The back button goes to the scene named here. The test loaded "About" directly, so it sets
    // the name by hand.
    SceneLoading::lastSceneName = "UiSandbox";
    host.scene().Find("BackButton")->GetComponent<Button>()->Press();
    // Back through the loading scene, which stays up for its 0.3 s.
    for (int i = 0; i < 120 && host.engine().scenes().ActiveSceneName() != "UiSandbox"; ++i) host.Step();
    // The loop above also ends after 120 frames, about 2 s of game time, so the scene name still
    // has to be checked.
    EXPECT_EQ(host.engine().scenes().ActiveSceneName(), "UiSandbox");
    // After the change the name points at the scene just left, so going back again would lead to
    // "About".
    EXPECT_EQ(SceneLoading::lastSceneName, "About");
}

}  // namespace
}  // namespace tv::test
