#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "colouring/ColorInGameManager.h"
#include "colouring/PictureDefinitions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerScript.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameSceneFixture.h"
#include "hud/ScoreManager.h"
#include "session/Dot.h"

namespace tv::test {

/// The game scene on the authored pictures, with helpers to bring the level to each of
/// its panels, to wait for their animations (real time: the game is frozen behind
/// them) and to look at them.
class PanelsTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        progression->colorizers =
            PictureDefinitions::LoadAll(PictureDefinitions::DefaultFolder(host.paths()));
        ASSERT_GE(progression->colorizers.size(), 4u);
    }

    /// Loads the level as the level selection would, and leaves its start panel up.
    void Load(int picture, int stage = 0, ModeGame mode = ModeGame::undefined) {
        progression->SetCurrentColorizer(picture, stage);
        session->currentColorizer = progression->colorizers.at(static_cast<size_t>(picture));
        session->currentColorizerStage = stage;
        session->gameMode = mode;
        ASSERT_TRUE(host.Load("DotGameScene"));
        host.Step();
    }
    ColorInGameManager* colours() { return host.scene().FindObjectOfType<ColorInGameManager>(); }
    ScoreManager* scores() { return host.scene().FindObjectOfType<ScoreManager>(); }
    /// Real seconds pass (panels animate on real time).
    void Wait(double seconds = 0.6) { host.AdvanceRealtime(seconds); }
    /// The ball dies now; steps until the driver has ended the level.
    void Die() {
        ASSERT_NE(dot(), nullptr);
        dot()->CauseGameOver();
        for (int i = 0; i < 600 && !driver()->dotDied; ++i) host.Step();
        ASSERT_TRUE(driver()->dotDied);
    }
    /// Collects the level's colour at position k of its list, as a pickup reaching its indicator would.
    void Collect(size_t k) {
        ColorInGameManager* c = colours();
        const int index = c->ciListForLevel.at(k).index;
        c->SetColorCollected(index);
        c->SetIndicFilled(index);
    }
    GameObject* Find(const std::string& name) {
        for (const auto& go : host.scene().objects())
            if (go->name() == name && !go->IsDestroyRequested()) return go.get();
        return nullptr;
    }
    GameObject* FindActive(const std::string& name) {
        for (const auto& go : host.scene().objects())
            if (go->name() == name && !go->IsDestroyRequested() && go->activeInHierarchy()) return go.get();
        return nullptr;
    }
    /// Presses a button the way a finger does: down and up on its centre.
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        Vec2 c[4];
        RectTransform::Of(go)->GetWorldCorners(c);
        const Vec2 mid = (c[0] + c[2]) * 0.5f;
        host.pointer().Tap({mid.x, static_cast<float>(screenH) - mid.y});
        host.FinishGestures();
        host.Step();
    }

    /// Writes the frame to $TOVANEL_TEST_SHOTS/<name>_<w>x<h>.png when that is set.
    void Shot(const std::string& name) {
        host.Step();
        const char* dir = std::getenv("TOVANEL_TEST_SHOTS");
        if (!dir) return;
        Image img = host.Capture();
        ASSERT_FALSE(img.empty());
        ImageCodec::Save(img, std::string(dir) + "/" + name + "_" + std::to_string(img.width) + "x" +
                                  std::to_string(img.height) + ".png");
    }

    /// The screen rectangle of an element (x, y of its lower left corner, then size).
    static Rect ScreenRect(const RectTransform* rt) {
        Vec2 c[4];
        rt->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    /// Every text of the panel fits its box, the panel's card lies on the screen, and no
    /// two of its texts or buttons overlap (unless one holds the other).
    void ExpectLaidOut(GameObject* panel) {
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy());
        struct Item {
            std::string what;
            Transform* t;
            Rect r;
        };
        std::vector<Item> items;
        std::function<void(Transform*)> walk = [&](Transform* t) {
            GameObject* go = t->gameObject();
            if (!go->activeSelf() || go->name() == "Flights" || go->name() == "UIStageIndic") return;
            RectTransform* rt = RectTransform::Get(go);
            if (rt && go->GetComponent<Button>())
                items.push_back({"button " + go->name(), t, ScreenRect(rt)});
            if (auto* text = go->GetComponent<Text>(); text && rt && !text->text().empty()) {
                const Rect box = rt->rect();
                const float scale = text->resizeTextForBestFit ? static_cast<float>(text->resizeTextMinSize) /
                                                                     std::max(1, text->fontSize)
                                                               : 1.0f;
                const bool oneLine = text->horizontalOverflow == Text::HorizontalWrapMode::Overflow ||
                                     text->preferredWidth() * scale <= box.width + 1;
                if (oneLine) {
                    EXPECT_LE(text->preferredWidth() * scale, box.width + 1)
                        << "\"" << text->text() << "\" (" << go->name() << ") is wider than its box";
                }
                EXPECT_LE(text->preferredHeight() * scale, box.height + 1)
                    << "\"" << text->text() << "\" (" << go->name() << ") is taller than its box";
                items.push_back({"text \"" + text->text() + "\"", t, ScreenRect(rt)});
            }
            for (Transform* c : t->children()) walk(c);
        };
        walk(panel->transform());
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) {
                const Item& a = items[i];
                const Item& b = items[j];
                if (a.t->IsChildOf(b.t) || b.t->IsChildOf(a.t)) continue;
                const float ox = std::min(a.r.xMax(), b.r.xMax()) - std::max(a.r.x, b.r.x);
                const float oy = std::min(a.r.yMax(), b.r.yMax()) - std::max(a.r.y, b.r.y);
                EXPECT_FALSE(ox > 1 && oy > 1) << a.what << " overlaps " << b.what;
            }
        if (GameObject* card = ChildNamed(panel, "Card")) {
            const Rect r = ScreenRect(RectTransform::Get(card));
            EXPECT_GE(r.x, -1);
            EXPECT_GE(r.y, -1);
            EXPECT_LE(r.xMax(), static_cast<float>(screenW) + 1);
            EXPECT_LE(r.yMax(), static_cast<float>(screenH) + 1);
        }
    }
    static GameObject* ChildNamed(GameObject* go, const std::string& name) {
        for (Transform* c : go->transform()->children())
            if (c->gameObject()->name() == name) return c->gameObject();
        return nullptr;
    }

    int screenW = 540, screenH = 960;
};

}  // namespace tv::test
