#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Window.h"
#include "host/TestHost.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSetsLists.h"

namespace tv::test {
namespace {

/// Draws a few authored sets stacked in a 9:16 view and checks what shows where.
/// With TOVANEL_SHOT_DIR set the frame is also written there as a PNG to look at.
TEST(SetsRenderTest, StackedSetsDrawStarsSpikesAndWalls) {
    TestHost::Options o;
    o.window = true;
    TestHost host(o);
    Scene& s = host.scene();
    s.BeginBuild();
    GameObject* camGo = s.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    cam->SetBackgroundColor({0.05f, 0.06f, 0.11f, 1});
    auto* lists = s.CreateGameObject("catalogue")->AddComponent<ObstacleSetsLists>();
    s.EndBuild();
    const auto result =
        ObstacleCatalogue::LoadInto(*lists, ObstacleCatalogue::DefaultFolder(host.paths().AssetDir()));
    ASSERT_TRUE(result.errors.empty());
    float y = -5;
    for (const char* name : {"d2_spike_row_gap", "d1_wall_step", "c_cassiopeia"}) {
        const ObstacleSetRef& t = result.sets.at(name);
        GameObject* go = s.Instantiate(t->build);
        go->transform()->SetPosition({0, y + t->prefabDistToBottom, 0});
        y += t->prefabDistToBottom + t->prefabDistToTop;
    }
    host.Step(2);
    const Image img = host.Capture();
    ASSERT_FALSE(img.empty());
    if (const char* dir = std::getenv("TOVANEL_SHOT_DIR"))
        Files::Write(std::string(dir) + "/content_sets.png", ImageCodec::EncodePng(img));
    auto px = [&](Vec2 world) {
        const Vec2 p = cam->WorldToScreenPoint(world);
        return img.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Star centre of the spike row (gold-ish: red and green high, blue lower).
    const uint8_t* star = px({0, -5 + 1.25f});
    EXPECT_GT(star[0], 180);
    EXPECT_GT(star[1], 150);
    // A spike of the row: reddish.
    const uint8_t* spike = px({-1.9f, -5 + 1.25f});
    EXPECT_GT(spike[0], 150);
    EXPECT_LT(spike[2], 150);
    // The lower wall of the step: light blue.
    const uint8_t* wall = px({-2.2f, -2.5f + 1.5f - 0.8f});
    EXPECT_GT(wall[2], 180);
    // And open field between them stays dark.
    const uint8_t* bg = px({1.5f, -5 + 0.4f});
    EXPECT_LT(bg[0] + bg[1] + bg[2], 120);
}

}  // namespace
}  // namespace tv::test
