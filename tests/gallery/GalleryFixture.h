#pragma once
// The gallery as the program starts it (the boot's picture list and survivors), with
// helpers to set how far the player got, to finish a picture and to press cards.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gallery/GalleryManager.h"
#include "gallery/GalleryPicture.h"
#include "gallery/GiftButton.h"
#include "gallery/GiftPrizePanel.h"
#include "hud/PlayerPowerResources.h"
#include "session/TutorialHintKeys.h"
#include "shell/ShellFixture.h"

namespace tv::test {

class GalleryFixture : public ShellTest {
protected:
    /// The highest picture reached (its first stage), whether the player was sent here
    /// from the first level's panel, and whether the first picture's hint is over.
    void Reach(int picture, bool sentFromFirstLevel = true, bool hintOver = true) {
        progression().SetHighestColorizerIndex(picture);
        progression().SetHighestColorizerStageIndex(0);
        store().SetInt(TutorialHintKeys::goGalFromGamOv, sentFromFirstLevel ? 1 : 0);
        store().SetInt(TutorialHintKeys::tutColor1Gallery, hintOver ? 1 : 0);
    }
    /// Saves picture i as totally painted, as the colouring scene leaves it.
    void Finish(int i) {
        Colorizer copy(*progression().colorizers[static_cast<size_t>(i)]);
        copy.LoadStateFromXml();
        copy.SetTotallyPainted();
        copy.SaveStateToXml();
    }
    GalleryManager* Open() {
        EXPECT_TRUE(host.Load("Gallery"));
        host.Step();  // Start: the sound, the scroll
        gallery = host.scene().FindObjectOfType<GalleryManager>();
        return gallery;
    }
    GalleryPicture* Entry(int i) {
        if (!gallery || i < 0 || i >= static_cast<int>(gallery->galleryPictures.size())) return nullptr;
        return gallery->galleryPictures[static_cast<size_t>(i)].get();
    }
    /// Steps until every entry's picture is decoded (worker threads, so on the clock).
    void WaitForImages(double seconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        auto all = [&] {
            for (const auto& e : gallery->galleryPictures)
                if (e && !e->hasImage()) return false;
            return true;
        };
        while (!all() && std::chrono::steady_clock::now() < until) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(all()) << "the pictures did not decode";
    }
    ScrollRect* Scroll() { return gallery->scrollParent->gameObject()->GetComponent<ScrollRect>(); }
    /// The game's assets with `xml` as the gift file (the others are the shipped ones).
    void UseGifts(const std::string& xml) {
        namespace fs = std::filesystem;
        const fs::path shipped = host.paths().AssetDir();
        const fs::path dir = host.dataDir() / "assets";
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "gifts.xml") fs::create_symlink(e.path(), dir / e.path().filename());
        ASSERT_TRUE(Files::Write(dir / "gifts.xml", xml));
        host.paths().SetAssetDir(dir);
    }
    float ContentY() { return gallery->picturesScrollView->anchoredPosition().y; }
    PlayerPowerResources& resources() { return *PlayerPowerResources::Instance; }

    GalleryManager* gallery = nullptr;
};

}  // namespace tv::test
