/*
 * Checks when renderers tell behaviours on their object that they entered or left view. Messages
 * are logged with the frame number they arrived in, and the tests compare the log with the current
 * frame, so both a late message and a repeated one fail. Moving a sprite or switching a camera off
 * is noticed during the next Step(), whereas switching the renderer or its object off reports at
 * once.
 */
#include <string>
#include <vector>

#include "render/RenderFixture.h"

namespace tv::test {

/// Logs "Visible@frame" / "Invisible@frame".
class VisibilityLog : public Behaviour {
public:
    std::vector<std::string> log;
    void OnBecameVisible() override { log.push_back("Visible@" + std::to_string(time().frameCount)); }
    void OnBecameInvisible() override { log.push_back("Invisible@" + std::to_string(time().frameCount)); }
};

class VisibilityTest : public RenderFixture {
protected:
    // The base SetUp() must run first, as it creates the scene and camera used here. The log is
    // attached before the Step(), so it receives the sprite's first Visible and every test starts
    // with one entry.
    void SetUp() override {
        RenderFixture::SetUp();
        sprite = AddSquare("Ball", {0, 0, 0}, Color(1, 0, 0));
        watcher = sprite->gameObject()->AddComponent<VisibilityLog>();
        Step();
    }
    // Gives the entry expected for the frame that just ran. Call it before stepping again, or the
    // number no longer matches the callback's.
    std::string At(const char* what) const { return std::string(what) + "@" + std::to_string(engine.time().frameCount); }

    SpriteRenderer* sprite = nullptr;
    VisibilityLog* watcher = nullptr;
};

TEST_F(VisibilityTest, LeavingAndEnteringTheViewIsReportedInThatFrame) {
    ASSERT_EQ(watcher->log, std::vector<std::string>{"Visible@" + std::to_string(engine.time().frameCount)});
    EXPECT_TRUE(sprite->isVisible());

    // The view is 5.4 x 9.6 units: y from -4.8 to 4.8. The square's top is 0.5 above its centre.
    sprite->transform()->SetPosition({0, -5.31f, 0});
    // The top edge is now at -5.31 + 0.5 = -4.81, just below the view's bottom at -4.8. Later,
    // -5.29 puts it at -4.79, just inside.
    Step();
    EXPECT_EQ(watcher->log.back(), At("Invisible"));
    EXPECT_FALSE(sprite->isVisible());
    Step(3);
    EXPECT_EQ(watcher->log.size(), 2u) << "no repeat while it stays out";

    sprite->transform()->SetPosition({0, -5.29f, 0});
    Step();
    EXPECT_EQ(watcher->log.back(), At("Visible"));
    EXPECT_EQ(watcher->log.size(), 3u);
}

TEST_F(VisibilityTest, AnyCameraKeepsItVisible) {
    GameObject* go = scene().CreateGameObject("Second Camera");
    go->transform()->SetPosition({0, -20, -10});
    go->AddComponent<Camera>()->SetOrthographicSize(4.8f);
    sprite->transform()->SetPosition({0, -20, 0});
    // The second camera sees y -24.8 to -15.2 and the first only -4.8 to 4.8. The sprite passes
    // from one to the other between two frames, so it counts as visible throughout and nothing new
    // is logged.
    Step();
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(watcher->log.size(), 1u);

    go->SetActive(false);  // the only camera that sees it goes away
    Step();
    EXPECT_EQ(watcher->log.back(), At("Invisible"));
}

TEST_F(VisibilityTest, SwitchingOffWhileVisibleEndsVisibilityAtOnce) {
    struct Case {
        const char* what;
        std::function<void(SpriteRenderer*)> off;
        std::function<void(SpriteRenderer*)> on;
    };
    const std::vector<Case> cases = {
        {"renderer disabled", [](SpriteRenderer* s) { s->SetEnabled(false); },
         [](SpriteRenderer* s) { s->SetEnabled(true); }},
        {"object deactivated", [](SpriteRenderer* s) { s->gameObject()->SetActive(false); },
         [](SpriteRenderer* s) { s->gameObject()->SetActive(true); }},
        {"parent deactivated", [](SpriteRenderer* s) { s->transform()->parent()->gameObject()->SetActive(false); },
         [](SpriteRenderer* s) { s->transform()->parent()->gameObject()->SetActive(true); }},
    };
    // Gives the third case a parent to switch off. It is attached before the loop so that all
    // cases run on the same hierarchy.
    GameObject* parent = scene().CreateGameObject("Parent");
    sprite->transform()->SetParent(parent->transform());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watcher->log.clear();
        c.off(sprite);
        // Delivered during the call, even to a behaviour that was itself switched off.
        ASSERT_EQ(watcher->log.size(), 1u);
        EXPECT_EQ(watcher->log[0], At("Invisible"));
        Step();
        // The message was already sent during off(), so the next frame's visibility check must not
        // send it again.
        EXPECT_EQ(watcher->log.size(), 1u);
        c.on(sprite);
        // Switching back on reports nothing by itself; Visible comes from the next frame that
        // finds the sprite in view.
        Step();
        ASSERT_EQ(watcher->log.size(), 2u);
        EXPECT_EQ(watcher->log[1], At("Visible"));
    }
}

TEST_F(VisibilityTest, DestroyingAVisibleRendererSendsInvisible) {
    // The object's own log dies with it, so this one writes somewhere that survives.
    struct Copier : Behaviour {
        std::vector<std::string>* out = nullptr;
        void OnBecameInvisible() override { out->push_back("Invisible"); }
    };
    std::vector<std::string> seen;
    // Copier writes through this pointer while its object is being destroyed, so the vector must
    // still exist at the Step() below.
    sprite->gameObject()->AddComponent<Copier>()->out = &seen;
    Destroy(sprite->gameObject());
    EXPECT_TRUE(seen.empty()) << "destroy waits for the end of the frame";
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"Invisible"});
}

TEST_F(VisibilityTest, WithoutADeviceVisibilityStillWorks) {
    // A second engine with a render system that draws nothing (logic-only tests).
    Engine logic;
    // Declared after the engine and therefore destroyed before it, the same order the fixture
    // keeps.
    RenderSystem rs(logic);
    logic.AddSystem(&rs);
    logic.scenes().Register("S", [](Scene&) {});
    logic.scenes().LoadScene("S");
    // The load is followed by a tick before activeScene() is read, as in the fixture's SetUp().
    logic.Tick(1.0 / 60);
    Scene& s = *logic.scenes().activeScene();
    s.CreateGameObject("Cam")->AddComponent<Camera>()->SetOrthographicSize(5);
    GameObject* go = s.CreateGameObject("Thing");
    auto* sr = go->AddComponent<SpriteRenderer>(Sprite::Create(Solid(100, 100, Color::White())));
    auto* w = go->AddComponent<VisibilityLog>();
    logic.Tick(1.0 / 60);
    EXPECT_TRUE(sr->isVisible());
    // The view reaches y 5 and the unit square's lower edge is now at 5.5, so it is out of sight.
    // The log then holds one Visible and one Invisible.
    go->transform()->SetPosition({0, 6, 0});
    logic.Tick(1.0 / 60);
    EXPECT_FALSE(sr->isVisible());
    EXPECT_EQ(w->log.size(), 2u);
}

}  // namespace tv::test
