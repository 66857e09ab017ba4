#pragma once
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/FakeRewardedVideo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "host/TestHost.h"
#include "hud/PlayerPowerResources.h"
#include "rewards/FreeSpinTimeManager.h"
#include "rewards/FreeSpinsTimeUI.h"
#include "rewards/RewardsBoot.h"
#include "rewards/SpinPrizePnl.h"
#include "rewards/WheelOfFortune.h"
#include "services/Videos.h"
#include "shell/NoVidPnl.h"

namespace tv::test {

/// A wheel with its buttons, texts, prize panel template, video service and timer
/// display, built the way a scene builder wires them, on a clock fixed at a known time.
class WheelFixture : public ::testing::Test {
protected:
    static constexpr const char* kStart = "2026-03-01T12:00:00.0000000+01:00";

    void SetUp() override {
        clock().SetFixed(*DateTime::Parse(kStart));
        // A fresh install: the timer the start made read the real clock, so it starts over.
        store().DeleteKey(FreeSpinTimeManager::lastClaimedTimePPS);
        RestartApp();
        host.Step();
    }

    Clock& clock() { return host.engine().clock(); }
    SettingsStore& store() { return host.settings(); }
    FreeSpinTimeManager* timer() { return FreeSpinTimeManager::instance.get(); }
    FakeRewardedVideo& video() { return *host.runtime().fakes()->rewardedVideo; }
    FakeAnalyticsSink& analytics() { return *host.runtime().fakes()->analytics; }

    /// The app starts again with what the settings store holds: a new clock object, new
    /// power resources, and a fresh wheel scene.
    void RestartApp() {
        if (FreeSpinTimeManager* t = timer()) host.engine().Destroy(t->gameObject());
        if (PlayerPowerResources* r = PlayerPowerResources::Instance.get())
            host.engine().Destroy(r->gameObject());
        host.engine().FlushDestroys();
        FreeSpinTimeManager::hasFreeSpin = false;
        CreateFreeSpinTimeManager(host.engine());
        Scene& keep = host.engine().scenes().persistentScene();
        keep.BeginBuild();
        keep.CreateGameObject("PlayerPowerResources")->AddComponent<PlayerPowerResources>();
        keep.EndBuild();
        host.Load("Empty");
        BuildWheel();
    }

    void BuildWheel() {
        Scene& s = host.scene();
        s.BeginBuild();
        GameObject* panel = s.CreateGameObject("WheelPanel");
        wheel = panel->AddComponent<WheelOfFortune>();
        wheel->myPanel = panel;
        wheel->spinningThing = s.CreateGameObject("Wheel", panel->transform());
        for (int i = 0; i < WheelOfFortune::kSectors; ++i)
            // Extra lines, slowdowns, upgrades, continues: no free spins, so counts stay simple.
            wheel->powerResPrizes.push_back(
                {static_cast<ResourceType>(i % 4), i + 1, "prize " + std::to_string(i)});
        wheel->totalFullRounds = 3;
        wheel->speed = 720;
        wheel->vidSpinBtn = s.CreateGameObject("VideoSpin", panel->transform())->AddComponent<Button>();
        wheel->vidSpinText = s.CreateGameObject("VideoText", panel->transform())->AddComponent<Text>();
        wheel->freeSpinBtn = s.CreateGameObject("FreeSpin", panel->transform())->AddComponent<Button>();
        wheel->freeSpinTxt = s.CreateGameObject("FreeCount", panel->transform())->AddComponent<Text>();
        wheel->freeSpinLbl = s.CreateGameObject("FreeLabel", panel->transform())->AddComponent<Text>();
        wheel->closeButton = s.CreateGameObject("Close", panel->transform())->AddComponent<Button>();
        wheel->closeCross = s.CreateGameObject("Cross", panel->transform())->AddComponent<UIImage>();
        wheel->prizePanelParent = panel;
        wheel->prizePanelPref = [](Scene& scene, Transform* parent) {
            GameObject* go = scene.CreateGameObject("PrizePanel", parent);
            auto* p = go->AddComponent<SpinPrizePnl>();
            p->myText = scene.CreateGameObject("Text", go->transform())->AddComponent<Text>();
            return go;
        };
        GameObject* noVideo = s.CreateGameObject("NoVideo");
        noVid = noVideo->AddComponent<NoVidPnl>();
        noVideo->SetActive(false);
        // The app's video host, made at start, shows this case's notice.
        Videos* videos = Videos::Instance.get();
        videos->noVideoPanel = noVid;
        videos->vidSkippedPnl = noVid;
        wheel->videos = videos;
        GameObject* ui = s.CreateGameObject("TimerDisplay");
        display = ui->AddComponent<FreeSpinsTimeUI>();
        display->freeSpinTxt = s.CreateGameObject("Countdown", ui->transform())->AddComponent<Text>();
        display->freeSpinLbl = s.CreateGameObject("CountdownLabel", ui->transform())->AddComponent<Text>();
        display->gotSpinText = s.CreateGameObject("Ready", ui->transform());
        wheel->freeSpinTimeUI = display;
        s.EndBuild();
    }

    /// Steps until the wheel stops (or a generous limit passes).
    void SpinToTheEnd() {
        for (int i = 0; i < 60 * 30 && wheel->isSpinning; ++i) host.Step();
        ASSERT_FALSE(wheel->isSpinning) << "the wheel never stopped";
    }

    /// Time passes on the clock and one frame runs, so the display sees it.
    void Wait(double seconds) {
        clock().Advance(seconds);
        host.Step();
    }

    bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeSelf(); }
    PlayerPowerResources& resources() { return *PlayerPowerResources::Instance; }

    TestHost host;
    WheelOfFortune* wheel = nullptr;
    FreeSpinsTimeUI* display = nullptr;
    NoVidPnl* noVid = nullptr;
};

}  // namespace tv::test
