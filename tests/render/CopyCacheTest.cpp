// The software renderer's shortcuts (scaled copies kept at their drawn size, the
// screen cover, copies cut at the output's edge, no blending for opaque textures)
// must show the same picture as drawing every copy the plain way.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/ImageDifference.h"
#include "render/RenderFixture.h"

namespace tv::test {
namespace {

constexpr Color kGreen{0, 1, 0, 1};


// A w x h texture with a diagonal colour ramp; `alpha` 0 gives a soft round blob.
std::shared_ptr<Texture> Ramp(int w, int h, bool opaque) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(255 * x / (w - 1));
            p[1] = static_cast<uint8_t>(255 * y / (h - 1));
            p[2] = static_cast<uint8_t>(((x / 4 + y / 4) % 2) * 200);
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            p[3] = opaque ? 255
                          : static_cast<uint8_t>(
                                std::clamp(1 - 2 * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * 255);
        }
    return Texture::FromPixels(w, h, px.data());
}

class CopyCache : public RenderFixture {
protected:
    RenderDevice& device() { return window->device(); }
    /// The frame as drawn now with the caches, and drawn again without them.
    std::pair<Image, Image> BothWays() {
        Step();
        kept = device().cachedCopies();
        Image cached = window->ReadPixels();
        device().SetScalingCaches(false);
        render->DrawFrame();
        Image plain = window->ReadPixels();
        device().SetScalingCaches(true);
        return {std::move(cached), std::move(plain)};
    }
    SpriteRenderer* Add(std::shared_ptr<Sprite> sprite, Vec3 pos, float scale, Color tint = Color::White()) {
        GameObject* go = scene().CreateGameObject("s");
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale({scale, scale, 1});
        auto* sr = go->AddComponent<SpriteRenderer>(std::move(sprite));
        sr->SetColor(tint);
        return sr;
    }
    int kept = 0;  // cached copies when the last BothWays drew with them
};

TEST_F(CopyCache, SteadyScaledCopiesAreScaledOnceAndLookTheSame) {
    auto blob = Sprite::Create(Ramp(128, 128, false));
    // Inside, tinted, flipped, and across each edge of the 5.4 x 9.6 view.
    Add(blob, {0, 0, 0}, 0.33f);
    Add(blob, {1, 2, 0}, 0.5f, Color(1, 0.5f, 0.3f, 0.7f));
    Add(blob, {-1, -2, 0}, 0.45f)->SetFlipX(true);
    Add(blob, {-2.7f, 1, 0}, 0.6f);
    Add(blob, {2.7f, -1, 0}, 0.6f)->SetFlipY(true);
    Add(blob, {0, 4.8f, 0}, 0.7f);
    Add(blob, {1, -4.8f, 0}, 0.7f);
    // Nine pieces of one texture, each a part of it stretched its own way.
    auto sliced = Sprite::Create(Ramp(30, 30, true), {}, {0.5f, 0.5f}, 20, {10, 10, 10, 10});
    SpriteRenderer* panel = Add(sliced, {1.2f, -0.5f, 0}, 1);
    panel->SetDrawMode(SpriteDrawMode::Sliced);
    panel->SetSize({1.9f, 0.8f});
    Step(2);  // steady for two frames: kept from now on
    auto [cached, plain] = BothWays();
    EXPECT_GE(kept, 6 + 5) << "the two at the same size and flip share one; stretched panel pieces";
    EXPECT_GE(Psnr(cached, plain), 40.0);
    // Where no edge cuts it, the kept copy is what SDL's own scaled copy gives, exactly.
    for (Vec2 at : {Vec2{0, 0}, Vec2{0.1f, 0.1f}, Vec2{1.05f, 2.1f}, Vec2{-1.1f, -2}, Vec2{0.4f, -0.3f},
                    Vec2{1.2f, -0.5f}, Vec2{2.0f, -0.75f}})
        EXPECT_EQ(PixelAtWorld(cached, at), PixelAtWorld(plain, at));
}

TEST_F(CopyCache, KeptCopiesFollowSizeChangesAndGoWhenUnused) {
    auto blob = Sprite::Create(Ramp(128, 128, false));
    SpriteRenderer* sr = Add(blob, {0, 0, 0}, 0.4f);
    Step(3);
    EXPECT_EQ(device().cachedCopies(), 1);
    // A size that changes every frame is scaled as drawn, never kept.
    for (int i = 1; i <= 15; ++i) {
        sr->transform()->SetLocalScale({0.4f + 0.03f * i, 0.4f + 0.03f * i, 1});  // 3.8 px a frame
        Step();
        EXPECT_EQ(device().cachedCopies(), 1) << "frame " << i << ": only the first size is kept";
    }
    // Steady again at a new size: kept from its second frame on, and the same picture.
    Step();
    auto [cached, plain] = BothWays();
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(cached.rgba, plain.rgba);
    // Unused copies go after a while; nothing drawn keeps nothing.
    Destroy(sr->gameObject());
    Step(130);
    EXPECT_EQ(device().cachedCopies(), 0);
}

TEST_F(CopyCache, OpaqueCoverIsDrawnOnceAndFollowsPlaceTexturePixelsAndScreenSize) {
    auto tex = Ramp(60, 100, true);
    auto bg = Sprite::Create(tex, {}, {0.5f, 0.5f}, 10);  // 6 x 10 units: larger than the view
    SpriteRenderer* sr = Add(bg, {0, 0, 5}, 1.2f);
    auto small = Sprite::Create(Ramp(128, 128, false));
    Add(small, {0.5f, 0.5f, 0}, 0.4f);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"first frame", [] {}},
        {"moved",
         [&] {
             sr->transform()->SetPosition({0.13f, -0.21f, 5});
         }},
        {"moved again at once",
         [&] {
             sr->transform()->SetPosition({-0.3f, 0.05f, 5});
         }},
        {"new pixels",
         [&] {
             std::vector<uint8_t> px(60 * 100 * 4);
             for (size_t i = 0; i < px.size(); i += 4)
                 px[i] = 40, px[i + 1] = 90, px[i + 2] = 160, px[i + 3] = 255;
             tex->SetPixels(px.data());
         }},
        {"smaller screen", [&] { window->SetSize(400, 700); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The frame after a change may draw it directly; each frame must look right.
        for (int frame = 0; frame < 2; ++frame) {
            auto [cached, plain] = BothWays();
            EXPECT_GE(Psnr(cached, plain), 40.0) << "frame " << frame;
            ASSERT_EQ(cached.width, window->drawableWidth());
            // Covered to every corner: the clear colour shows nowhere.
            for (auto [x, y] : {std::pair{0, 0},
                                {cached.width - 1, 0},
                                {0, cached.height - 1},
                                {cached.width - 1, cached.height - 1}})
                EXPECT_NE(std::vector<uint8_t>(cached.At(x, y), cached.At(x, y) + 3),
                          std::vector<uint8_t>(3, 0));
        }
    }
}

TEST_F(CopyCache, TextureThatStopsBeingOpaqueIsBlendedAgain) {
    AddSquare("Green", {0, 0, 1}, kGreen);
    auto red = Solid(100, 100, Color(1, 0, 0, 1));
    Add(Sprite::Create(red), {0, 0, 0}, 1);
    Step();
    EXPECT_EQ(PixelAtWorld(window->ReadPixels(), {0, 0}), Rgba(Color(1, 0, 0, 1)));
    std::vector<uint8_t> half(100 * 100 * 4);
    for (size_t i = 0; i < half.size(); i += 4) half[i] = 255, half[i + 3] = 128;
    red->SetPixels(half.data());
    EXPECT_FALSE(red->opaque());
    Step();
    auto px = PixelAtWorld(window->ReadPixels(), {0, 0});
    EXPECT_NEAR(px[0], 128, 2);
    EXPECT_NEAR(px[1], 127, 2) << "the green underneath shows through";
}

}  // namespace
}  // namespace tv::test
