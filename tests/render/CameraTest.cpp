/*
 * Checks how the camera maps world units to screen pixels at several window sizes, and which
 * camera counts as the main one. The mapping test resizes the window and moves the camera, then
 * calls Step before it reads anything back.
 */
#include "render/RenderFixture.h"

namespace tv::test {

using CameraTest = RenderFixture;

TEST_F(CameraTest, WorldAndScreenRoundTripOnTallScreens) {
    struct Case {
        int w, h;
    };
    for (Case c : {Case{540, 960}, Case{540, 1200}, Case{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        window->SetSize(c.w, c.h);
        camera->transform()->SetPosition({1.5f, 20.0f, -10});
        Step();
        ASSERT_EQ(camera->pixelWidth(), c.w);
        ASSERT_EQ(camera->pixelHeight(), c.h);
        EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.w) / c.h);

        // The camera's position is the screen centre; its top edge is screen row 0.
        Vec2 centre = camera->WorldToScreenPoint(Vec2{1.5f, 20.0f});
        EXPECT_NEAR(centre.x, c.w / 2.0f, 1e-3);
        EXPECT_NEAR(centre.y, c.h / 2.0f, 1e-3);
        Vec2 top = camera->WorldToScreenPoint(Vec2{1.5f, 20.0f + 4.8f});
        EXPECT_NEAR(top.y, 0, 1e-3);
        Rect view = camera->viewRect();
        // The view is 9.6 units high at each of these sizes, so the top edge lies 4.8 above the
        // centre. Only the width follows the window: 5.4 units at 540 x 960, but 4.32 at 540 x
        // 1200.
        EXPECT_NEAR(view.height, 9.6f, 1e-4);
        EXPECT_NEAR(view.width, 9.6f * c.w / c.h, 1e-4);
        // World y grows upwards, so the bottom of the screen, at pixel row h, matches view.y, the
        // lower edge of the rectangle.
        Vec2 corner = camera->ScreenToWorldPoint({0, static_cast<float>(c.h)});  // bottom-left pixel corner
        EXPECT_NEAR(corner.x, view.x, 1e-4);
        EXPECT_NEAR(corner.y, view.y, 1e-4);

        for (Vec2 s : {Vec2{0, 0}, Vec2{12.5f, 700}, Vec2{static_cast<float>(c.w), static_cast<float>(c.h) / 3}}) {
            Vec2 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s));
            EXPECT_NEAR(back.x, s.x, 1e-2);
            EXPECT_NEAR(back.y, s.y, 1e-2);
        }
        // y grows downwards on screen.
        EXPECT_GT(camera->ScreenToWorldPoint({0, 10}).y, camera->ScreenToWorldPoint({0, 20}).y);
    }
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOne) {
    GameObject* other = scene().CreateGameObject("Other");
    auto* second = other->AddComponent<Camera>();
    Step();
    // With both cameras active, the one from the fixture wins. Switching off its object makes the
    // other one main without a Step in between, and with both off the result is null, so callers
    // must allow for that.
    EXPECT_EQ(Camera::main(engine), camera);
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(engine), second);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

}  // namespace tv::test
