#include <gtest/gtest.h>

#include "colouring/ColorArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "host/TestHost.h"

namespace tv {
namespace {

// Screen pixels (y down, on the host's 540 x 960 screen) of a point of an object's own space.
Vec2 OnScreen(Transform* t, Vec2 local = {}) {
    const Vec2 up = t->localToWorld().Apply(local);
    return {up.x, 960 - up.y};
}

ColorArea* AreaNamed(test::TestHost& host, const std::string& sprite) {
    for (ColorArea* a : host.scene().FindObjectsOfType<ColorArea>())
        if (a->mySpriteName == sprite) return a;
    return nullptr;
}

TEST(PictureSandboxTest, ATapOnANumberPaintsItsAreaInTheGame) {
    test::TestHost host;
    ASSERT_TRUE(host.Load("PictureSandbox"));
    host.Step(2);
    ColorArea* sky = AreaNamed(host, "Tutorial_sky");
    ColorArea* sun = AreaNamed(host, "Tutorial_sun");
    ASSERT_TRUE(sky && sun);
    ASSERT_TRUE(sky->myText && sky->myRawImage);
    EXPECT_EQ(sky->myText->text(), "3");
    EXPECT_EQ(sun->myText->text(), "2");
    // A finger on the sky's number: the tap goes through the collider field to the sky alone.
    host.pointer().Tap(OnScreen(sky->myText->transform()));
    host.FinishGestures();
    host.Step();
    EXPECT_TRUE(sky->manuallyColored);
    EXPECT_FALSE(sun->manuallyColored);
    EXPECT_NE(sky->myRawImage->color(), Color::White());
    EXPECT_FALSE(sky->myText->gameObject()->activeSelf()) << "a painted area hides its number";
    // "Next" shows the next picture, built from its own view and archive.
    GameObject* next = host.scene().Find("NextButton");
    ASSERT_NE(next, nullptr);
    host.pointer().Tap(OnScreen(next->transform(), {0, 0}));
    host.FinishGestures();
    host.Step(2);
    EXPECT_EQ(AreaNamed(host, "Tutorial_sky"), nullptr);
    ColorArea* ray = AreaNamed(host, "Sunrise_ray_01");
    ASSERT_NE(ray, nullptr);
    ASSERT_TRUE(ray->myRawImage);
    EXPECT_NE(ray->myRawImage->texture(), nullptr) << "the atlas page came out of the texture archive";
}

}  // namespace
}  // namespace tv
