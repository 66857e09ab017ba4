// A fresh install, played as a person would: the home menu, the gallery, a picture that is
// not stored yet, its download from our picture server tool, and the first area painted.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "PictureServer.h"
#include "colouring/ColouringFixture.h"
#include "engine/io/BuildConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/DownloadPictButton.h"
#include "gallery/GalleryManager.h"
#include "gallery/GalleryPicture.h"
#include "session/TutorialHintKeys.h"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

// Runs the game against a picture server living in the same process, so the download travels over
// real local connections. If a fatal check in SetUp fails, gtest skips the test body but still
// calls TearDown, which therefore has to cope with a server that was never made.
class GalleryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        tvpics::PictureServerOptions options;
        options.root = fs::path(TOVANEL_GENERATED_DIR) / "picture_server";
        options.accounts = {{"tovanel_qa", "qa.team@tovanel.games", "Qa-pass-14char"}};
        server = std::make_unique<tvpics::PictureServer>(options);
        const int port = server->Start();
        ASSERT_GT(port, 0);
        const fs::path conf = h.host->dataDir() / "tovanel.conf";
        // The port is known only once Start has returned, so the settings file is written here and
        // not kept ready-made. Its account fields must match the entry in options.accounts above:
        // change both together.
        ASSERT_TRUE(Files::Write(conf, "picture_server = http://127.0.0.1:" + std::to_string(port) +
                                           "\npicture_server_username = tovanel_qa\n"
                                           "picture_server_email = qa.team@tovanel.games\n"
                                           "picture_server_password = Qa-pass-14char\n"));
        // The host is a member and so exists before SetUp runs; a file written this late has to be
        // loaded explicitly.
        ASSERT_TRUE(h.host->engine().Get<BuildConfig>()->LoadFile(conf));
    }
    void TearDown() override {
        h.host.reset();  // the game's connections close first, so the server stops at once
        server.reset();
    }

    SceneManager& scenes() { return h.host->engine().scenes(); }
    // Takes the first object in the current scene with exactly this name, passing over those
    // already due for destruction. It doesn't check that the object is active, and gives null when
    // there is none.
    GameObject* Find(const std::string& name) {
        for (const auto& go : h.host->scene().objects())
            if (go->name() == name && !go->IsDestroyRequested()) return go.get();
        return nullptr;
    }
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        Vec2 c[4];
        RectTransform::Get(go)->GetWorldCorners(c);
        const Vec2 mid = (c[0] + c[2]) * 0.5f;
        // World corners count y from the bottom while taps count from the top: on a screen 1000
        // high, a centre at 300 is tapped at 700.
        h.Tap({mid.x, static_cast<float>(h.host->engine().Get<Screen>()->height()) - mid.y});
    }
    /// Steps (with a little real time for the server and the image decoders) until `done`.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is tried before the first step, so one that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.host->Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool UntilScene(const std::string& name) {
        // The extra step gives the new scene one frame before the test looks at it. After a
        // timeout the && skips that step and the result is false.
        return RunUntil([&] { return scenes().ActiveSceneName() == name; }) && (h.host->Step(), true);
    }

    ColouringHost h;
    // Members are destroyed in reverse order, which would take the server down before the host;
    // TearDown resets both by hand for that reason.
    std::unique_ptr<tvpics::PictureServer> server;
};

TEST_F(GalleryEndToEnd, AFreshInstallDownloadsThePictureItOpensAndPaintsAnArea) {
    constexpr int kHarbour = 2;
    // The player has reached picture 2 and collected its colours; nothing is downloaded.
    SettingsStore& store = h.host->settings();
    ColorizersProgression& progression = *ColorizersProgression::Instance;
    progression.SetHighestColorizerIndex(kHarbour);
    store.SetInt(TutorialHintKeys::goGalFromGamOv, 1);
    store.SetInt(TutorialHintKeys::tutColor1Gallery, 1);
    store.SetInt("zoomTutShown", 1);
    Colorizer harbour(*progression.colorizers[kHarbour]);
    for (ColorIndex& ci : harbour.colorInds) ci.done = true;
    harbour.SaveStateToXml();
    // Zero here means the picture isn't stored yet. The same key must read 1 after the download,
    // so this check proves that the download set it.
    ASSERT_EQ(store.GetInt("Harbour_pic"), 0);

    ASSERT_TRUE(h.host->Load("Home"));
    h.host->Step(30);
    Tap(Find("GalleryButton"));
    ASSERT_TRUE(UntilScene("Gallery"));
    auto* gallery = h.host->scene().FindObjectOfType<GalleryManager>();
    ASSERT_NE(gallery, nullptr);
    GalleryPicture* card = gallery->galleryPictures[kHarbour].get();
    EXPECT_TRUE(card->downloadBadge->activeSelf());
    Tap(card->gameObject());
    ASSERT_TRUE(UntilScene("ColorizerScene"));

    ColorizerSceneManager* m = h.manager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->myColorizer->myIndex, kHarbour);
    EXPECT_TRUE(m->downloadImgPnl->activeSelf()) << "the download panel shows";
    // Held as a Ref because the control disappears when the download is over: the wait below ends
    // on exactly that, and a raw pointer couldn't tell.
    Ref<DownloadPictButton> control = m->downloadPictButton;
    ASSERT_TRUE(control);
    h.host->Step(20);  // the panel settles
    Tap(control->meAsButton->gameObject());
    EXPECT_EQ(control->status(), DownloadPictButton::Status::InDownload);

    // The ring fills and the percentage climbs while the files come in.
    std::set<std::string> shown;
    float lastFill = 0;
    bool filled = false, fell = false;
    // Samples the control once before each step. The set keeps every different percentage seen,
    // while filled and fell stay true once set, so a single backward move, say from 0.40 to 0.39,
    // is remembered to the end.
    ASSERT_TRUE(RunUntil([&] {
        if (!control) return true;
        if (Text* t = control->progressionTxt.get(); t && t->gameObject()->activeInHierarchy())
            shown.insert(t->text());
        if (UIImage* ring = control->progression.get(); ring && ring->gameObject()->activeInHierarchy()) {
            filled = filled || ring->fillAmount > 0;
            fell = fell || ring->fillAmount + 1e-6f < lastFill;
            lastFill = ring->fillAmount;
        }
        return false;
    }));
    EXPECT_TRUE(filled);
    EXPECT_FALSE(fell) << "the ring only moves forward";
    EXPECT_TRUE(shown.count("0%"));
    // Two different texts mean "0%" and at least one later value.
    EXPECT_GE(shown.size(), 2u) << "the percentage moved";
    EXPECT_EQ(store.GetInt("Harbour_pic"), 1);
    EXPECT_TRUE(fs::exists(h.host->dataDir() / "BundleNResDir" / "Harbour" / "HarbourTexAndr.unity3d"));

    // The picture opens and an area takes its colour.
    ASSERT_TRUE(h.WaitForImages());
    EXPECT_FALSE(m->downloadImgPnl->activeSelf());
    h.host->Step(10);
    h.TapSwatch(h.EntryOf(h.area(0)->colorInd));
    h.Tap(h.NumberPoint(0));
    EXPECT_TRUE(h.area(0)->manuallyColored);

    // Back in the gallery the picture is stored and in view.
    m->Return();
    ASSERT_TRUE(UntilScene("Gallery"));
    // The gallery scene was loaded anew, so the pointer from the first visit must be replaced
    // before use.
    gallery = h.host->scene().FindObjectOfType<GalleryManager>();
    EXPECT_EQ(GalleryManager::lastStoppedIndex, kHarbour);
    EXPECT_FALSE(gallery->galleryPictures[kHarbour]->downloadBadge->activeSelf());
}

}  // namespace
}  // namespace tv::test
