// The Sandbox scene through the whole runtime: real sprites, physics and pixels.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Window.h"
#include "host/TestHost.h"

namespace tv::test {
namespace {

TEST(SandboxTest, BallKeepsItsSpeedAndIsDrawnWhereItIs) {
    TestHost::Options o;
    o.window = true;
    TestHost host(o);
    ASSERT_TRUE(host.Load("Sandbox"));
    GameObject* ball = host.scene().Find("Ball");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);

    // Several wall bounces later the speed is what it was.
    host.Advance(6.0);
    // At 4.5 units a second the ball covers about 27 units in the 6 s, so it has met the walls
    // several times; a bounce that lost or added speed would show here.
    EXPECT_NEAR(body->velocity().Length(), 4.5f, 1e-3f);
    Vec3 p = ball->transform()->position();
    // Speed alone would not notice a ball that had passed through a wall, so its position is
    // bounded too.
    EXPECT_LT(std::fabs(p.x), 2.6f);
    EXPECT_LT(std::fabs(p.y), 4.8f);

    Image img = host.Capture();
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    if (const char* dir = std::getenv("TOVANEL_TEST_SHOTS")) ImageCodec::Save(img, std::string(dir) + "/sandbox.png");

    // The projected point is cut down to a whole pixel and indexes the capture directly, so both
    // must agree on size and row direction.
    Vec2 at = host.WorldToScreen(ball->transform()->position().xy());
    const uint8_t* c = img.At(static_cast<int>(at.x), static_cast<int>(at.y));
    // The ball's core is near white-cyan.
    EXPECT_GT(c[1], 200) << "green at the ball";
    EXPECT_GT(c[2], 200) << "blue at the ball";

    // A point far from the ball and every star shows the dark field.
    Camera* cam = Camera::main(host.engine());
    ASSERT_NE(cam, nullptr);
    std::vector<Vec2> busy{ball->transform()->position().xy()};
    // Only root objects named exactly "Star" are collected; a star placed under a parent would not
    // be avoided by the scan below.
    for (GameObject* g : host.scene().RootObjects())
        if (g->name() == "Star") busy.push_back(g->transform()->position().xy());
    bool checked = false;
    // Tries a half-unit grid from (-2, -4) and stops at the first point more than 1.2 units from
    // each collected centre. Steps of 0.5 are exact in a float, so the end values 2 and 4 are
    // tried as well.
    for (float y = -4.0f; y <= 4.0f && !checked; y += 0.5f) {
        for (float x = -2.0f; x <= 2.0f && !checked; x += 0.5f) {
            bool clear = true;
            for (Vec2 b : busy) clear = clear && Vec2::Distance(b, {x, y}) > 1.2f;
            if (!clear) continue;
            Vec2 s = cam->WorldToScreenPoint(Vec2{x, y});
            const uint8_t* bg = img.At(static_cast<int>(s.x), static_cast<int>(s.y));
            EXPECT_LT(bg[0] + bg[1] + bg[2], 120) << "background at " << x << "," << y;
            checked = true;
        }
    }
    // If no grid point were clear, the background would never be sampled and the test would pass
    // without this check.
    EXPECT_TRUE(checked);
}

// Records where the primary pointer went down and up, in world units.
class PointerProbe : public Behaviour {
public:
    // -99 lies far from both drag ends, so a press or release that is never seen fails the
    // position checks as well.
    Vec2 down{-99, -99}, up{-99, -99};
    int downs = 0, ups = 0;
    void Update() override {
        Input* in = engine().Get<Input>();
        Camera* cam = Camera::main(engine());
        if (!in || !cam) return;
        if (in->GetPointerDown()) {
            ++downs;
            down = cam->ScreenToWorldPoint(in->pointerPosition());
        }
        if (in->GetPointerUp()) {
            ++ups;
            up = cam->ScreenToWorldPoint(in->pointerPosition());
        }
    }
};

class DragMapping : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DragMapping, ScriptedDragLandsOnTheRightWorldPoints) {
    auto [w, h] = GetParam();
    TestHost::Options o;
    o.width = w;
    o.height = h;
    TestHost host(o);
    GameObject* camGo = host.scene().CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    // The camera sits off the origin so that a mapping that ignored its position would fail. With
    // size 5 the view spans y 5 to 15, and on the 540x1200 screen x -1.75 to 2.75, so both drag
    // ends are in view.
    camGo->transform()->SetPosition({0.5f, 10, -10});
    camGo->AddComponent<Camera>()->SetOrthographicSize(5);
    auto* probe = host.scene().CreateGameObject("probe")->AddComponent<PointerProbe>();
    host.Step();

    const Vec2 from{-1.25f, 7.5f}, to{2.0f, 13.0f};
    host.DragWorld(from, to, 10);
    host.FinishGestures();
    host.Step();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    // Within one screen pixel.
    float tol = 10.0f / static_cast<float>(h);
    EXPECT_NEAR(probe->down.x, from.x, tol);
    EXPECT_NEAR(probe->down.y, from.y, tol);
    EXPECT_NEAR(probe->up.x, to.x, tol);
    EXPECT_NEAR(probe->up.y, to.y, tol);
}

// One 9:16 screen and two 9:20 screens at different resolutions, so both the aspect ratio and the
// pixel scale vary.
INSTANTIATE_TEST_SUITE_P(Screens, DragMapping,
                         ::testing::Values(std::pair{540, 960}, std::pair{540, 1200}, std::pair{1080, 2400}));

}  // namespace
}  // namespace tv::test
