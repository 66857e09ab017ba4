#pragma once
#include <cstdlib>
// The colouring scene on a TestHost: a data folder in which a picture is downloaded (its
// texture archive where the download leaves it, its flag set) and its colours collected,
// the scene opened on it, and taps at the points of the picture a player would tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colouring/ColorArea.h"
#include "colouring/ColorAreaFiles.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureDefinitions.h"
#include "colouring/PictureResources.h"
#include "colouring/PictureViewTemplate.h"
#include "colouring/view/ColorPalette.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/PaletteColor.h"
#include "colouring/view/PictureComposite.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/render/ImageCodec.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerScript.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "host/TestHost.h"
#include "session/ISoundPlayer.h"

namespace tv::test {

namespace fs = std::filesystem;

/// Keeps every named sound the scene plays.
class RecordingSounds : public ISoundPlayer {
public:
    std::vector<SoundName> named;
    int clicks = 0;
    void PlaySingle(std::shared_ptr<AudioClip>) override { ++clicks; }
    void PlaySingleByName(SoundName n) override { named.push_back(n); }
    void PlaySound(std::shared_ptr<AudioClip>) override {}
    void PlaySound(std::shared_ptr<AudioClip>, float, float, float) override {}
    void PlayRandomSound(const std::vector<std::shared_ptr<AudioClip>>&) override {}
    void PlaySoundByType(SoundName n) override { named.push_back(n); }
    void PlaySoundByType(SoundName n, float, float, float) override { named.push_back(n); }
    void PlayIntervaledSound(SoundName n) override { named.push_back(n); }
    void RandomizeSfx(const std::vector<std::shared_ptr<AudioClip>>&) override {}
    int Count(SoundName n) const { return static_cast<int>(std::count(named.begin(), named.end(), n)); }
};

/// The built pictures' definitions, in their list order.
inline std::vector<std::shared_ptr<Colorizer>> BuiltPictures() {
    return PictureDefinitions::LoadAll(fs::path(TOVANEL_GENERATED_DIR) / "pictures");
}

/// Puts picture `index` in `data` as a download leaves it, with its first `collected`
/// colours collected (-1: all). The zoom hint counts as seen unless `zoomHint`.
inline void PreparePicture(const fs::path& data, SettingsStore& settings, int index, int collected = -1,
                           bool zoomHint = false) {
    std::vector<std::shared_ptr<Colorizer>> pictures = BuiltPictures();
    ASSERT_LT(index, static_cast<int>(pictures.size()));
    Colorizer pic = *pictures[static_cast<size_t>(index)];
    if (index != 0) {
        const fs::path from =
            fs::path(TOVANEL_GENERATED_DIR) / "picture_server" / ("tovanel_wabA_" + pic.name);
        const fs::path to = data / "BundleNResDir" / pic.name;
        fs::create_directories(to);
        for (const auto& f : fs::directory_iterator(from)) fs::copy_file(f.path(), to / f.path().filename());
        settings.SetInt(pic.name + "_pic", 1);
    }
    for (size_t k = 0; k < pic.colorInds.size(); ++k)
        pic.colorInds[k].done = collected < 0 || static_cast<int>(k) < collected;
    ASSERT_TRUE(Files::WriteAtomic(data / ("Colorizer_" + pic.name + ".xml"), pic.StateXmlText()));
    settings.SetInt("lastActiveCol", index);
    if (!zoomHint) settings.SetInt("zoomTutShown", 1);
}

/// The built view template of picture `index`.
inline PictureViewTemplate ViewOf(int index) {
    std::vector<std::shared_ptr<Colorizer>> pictures = BuiltPictures();
    const std::string name = pictures[static_cast<size_t>(index)]->uiMyPicPrefName;
    std::optional<PictureViewTemplate> t =
        PictureViewTemplate::LoadFile(fs::path(TOVANEL_GENERATED_DIR) / "ColPicUI" / (name + ".json"));
    EXPECT_TRUE(t.has_value()) << name;
    return t ? *t : PictureViewTemplate{};
}

/// An area file (and an order file in area order) in which `painted(k)` areas are painted.
inline void WritePainted(const fs::path& data, int index, const std::function<bool(size_t)>& painted) {
    const PictureViewTemplate t = ViewOf(index);
    std::vector<ColorAreaFiles::Area> areas;
    std::vector<int> order;
    for (size_t k = 0; k < t.colorAreas.size(); ++k) {
        areas.push_back({t.colorAreas[k].colorInd, painted(k)});
        if (painted(k)) order.push_back(static_cast<int>(k));
    }
    ASSERT_TRUE(Files::WriteAtomic(ColorAreaFiles::AreaFile(data, t.name), ColorAreaFiles::AreaXml(areas)));
    ASSERT_TRUE(Files::WriteAtomic(ColorAreaFiles::OrderFile(data, t.name), ColorAreaFiles::OrderXml(order)));
}

/// A colour of picture `index` with at least `n` areas (the first one), or -1.
inline int ColourWithAreas(int index, size_t n) {
    const PictureViewTemplate t = ViewOf(index);
    for (size_t c = 0; c < t.colors.size(); ++c) {
        size_t count = 0;
        for (const auto& a : t.colorAreas) count += a.colorInd == static_cast<int>(c);
        if (count >= n) return static_cast<int>(c);
    }
    return -1;
}

class ColouringHost {
public:
    explicit ColouringHost(int width = 540, int height = 960, bool window = true) {
        TestHost::Options o;
        o.window = window;
        o.width = width;
        o.height = height;
        o.audio = false;
        host = std::make_unique<TestHost>(o);
    }

    /// Opens the scene on picture `index` (already prepared) and waits for its images.
    bool Open(int index, bool waitForImages = true) {
        if (ColorizersProgression* p = ColorizersProgression::Instance.get()) p->colorizerToShowIndex = index;
        host->settings().SetInt("lastActiveCol", index);
        if (!host->Load("ColorizerScene")) return false;
        host->engine().Provide<ISoundPlayer>(&sounds);
        if (ColorizersProgression* p = ColorizersProgression::Instance.get()) p->colorizerToShowIndex = index;
        if (waitForImages) WaitForImages();
        host->Step(2);
        return view() != nullptr;
    }

    /// Steps until the view's images are in place. They are decoded by worker threads on
    /// real time, so the wait is on the clock (a busy machine takes longer), not frames.
    bool WaitForImages(double seconds = 30) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!(view() && view()->slowColoringAllowed) && std::chrono::steady_clock::now() < until) {
            host->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return view() && view()->slowColoringAllowed;
    }

    ColorizerSceneManager* manager() const { return host->scene().FindObjectOfType<ColorizerSceneManager>(); }
    UIPictureColorizer* view() const {
        ColorizerSceneManager* m = manager();
        return m ? m->currentUIPicColorizer.get() : nullptr;
    }
    ColorPalette* palette() const {
        ColorizerSceneManager* m = manager();
        return m ? m->colorPalette.get() : nullptr;
    }
    ColorArea* area(size_t k) const { return view() ? view()->colorAreas[k].get() : nullptr; }

    /// Screen pixels (y down) of a point in an object's own units.
    Vec2 OnScreen(Transform* t, Vec2 local = {}) const {
        const Vec2 up = t->localToWorld().Apply(local);
        return {up.x, static_cast<float>(host->engine().Get<Screen>()->height()) - up.y};
    }
    /// Where area k's number is drawn.
    Vec2 NumberPoint(size_t k) const {
        UIPictureColorizer* v = view();
        return OnScreen(v->transform(), v->viewTemplate->colorAreas[k].numberPosition);
    }
    void Tap(Vec2 screen) {
        host->pointer().Tap(screen);
        host->FinishGestures();
        host->Step();
    }
    /// Brings swatch i into the strip and taps it.
    void TapSwatch(int i) {
        ColorPalette* p = palette();
        ASSERT_NE(p, nullptr);
        p->ScrollTo(i);
        host->Step(2);
        PaletteColor* pc = p->GetPaletteColor(i);
        ASSERT_NE(pc, nullptr);
        Tap(OnScreen(pc->transform()));
    }
    /// The palette entry of colour `ci`, or -1.
    int EntryOf(int ci) const {
        UIPictureColorizer* v = view();
        for (size_t i = 0; i < v->forPaletteColors.size(); ++i)
            if (v->forPaletteColors[i].myCI.index == ci) return static_cast<int>(i);
        return -1;
    }

    /// With TOVANEL_TEST_SHOTS set, saves the screen there as `name`.png (to look at).
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS"))
            ImageCodec::Save(host->Capture(), std::string(dir) + "/" + name + ".png");
    }

    RecordingSounds sounds;  // before the host: the engine may call it until the host is gone
    std::unique_ptr<TestHost> host;
};

}  // namespace tv::test
