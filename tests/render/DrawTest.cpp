/*
 * Checks what the renderers and overlay passes leave in the frame by reading pixels back from a
 * headless window. A test builds objects in the fixture's scene, runs a frame with Step(), takes
 * ReadPixels() and compares chosen points with exact colours; a change to an object reaches the
 * image only after another Step() and another read. World points go through the fixture camera at
 * 100 px per unit, with the origin at pixel (270, 480), y up in the world and down in the image.
 * The last two tests ask the render system and the textures directly instead of probing pixels.
 */
#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TrailRenderer.h"
#include "render/RenderFixture.h"

namespace tv::test {

using DrawTest = RenderFixture;

// Channels are only 0 or 1, which become the bytes 0 and 255, so probes can demand exact equality
// instead of a tolerance.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

TEST_F(DrawTest, SpriteAppearsAtItsWorldPositionOverTheBackground) {
    AddSquare("Red", {1.2f, -2.5f, 0}, kRed, 0.5f);
    Step();
    Image img = window->ReadPixels();
    MaybeSave(img, "sprite_position");
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    EXPECT_EQ(PixelAtWorld(img, {1.2f, -2.5f}), Rgba(kRed));
    // Just inside and just outside the 0.5-unit square (25 px each way from the centre).
    EXPECT_EQ(PixelAtWorld(img, {1.2f + 0.24f, -2.5f + 0.24f}), Rgba(kRed));
    EXPECT_EQ(PixelAtWorld(img, {1.2f + 0.26f, -2.5f}), Rgba(kBackground));
    EXPECT_EQ(PixelAtWorld(img, {1.2f, -2.5f - 0.26f}), Rgba(kBackground));
    EXPECT_EQ(PixelAtWorld(img, {0, 0}), Rgba(kBackground));
    // The camera moving up moves the sprite down the screen.
    camera->transform()->SetPosition({0, 1, -10});
    Step();
    img = window->ReadPixels();
    // PixelAtWorld() goes through the moved camera, so this probe follows the sprite and would
    // match even without a shift on screen. The fixed pixel on the next line proves the move from
    // y 730 to y 830.
    EXPECT_EQ(PixelAtWorld(img, {1.2f, -2.5f}), Rgba(kRed));
    EXPECT_EQ(img.At(390, 830)[0], 255);  // x: 270 + 1.2 * 100, y: 480 + 3.5 * 100
}

TEST_F(DrawTest, DrawOrderFollowsLayerThenOrderThenDepthThenCreation) {
    // Layers are listed from back to front, which is why "Front" with order -5 beats "Default"
    // with order 100 below.
    render->SetSortingLayers({"Background", "Default", "Front"});
    struct Case {
        const char* what;
        // first-made sprite (red), second-made sprite (blue)
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        Color expectOnTop;
    };
    // Sprite A is made first and so loses a full tie; a red result therefore means that layer,
    // order or depth decided. The camera stands at z -10, so z -1 is 9 units away and z 1 is 11,
    // which makes -1 the nearer.
    const Case cases[] = {
        {"later layer wins over order", "Front", -5, 0, "Default", 100, 0, kRed},
        {"earlier layer loses", "Background", 0, 0, "Default", 0, 0, kBlue},
        {"same layer: higher order on top", "Default", 3, 0, "Default", 2, 0, kRed},
        {"same order: nearer z on top", "Default", 0, -1, "Default", 0, 1, kRed},
        {"all equal: made later on top", "Default", 0, 0, "Default", 0, 0, kBlue},
        {"unknown layer sorts as Default", "Nope", 1, 0, "Default", 0, 0, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A covers x -0.5 to 0.5 and B covers 0 to 1. They share 0 to 0.5, so 0.25 probes the
        // overlap, while -0.25 and 0.75 each touch one sprite only.
        SpriteRenderer* a = AddSquare("A", {0, 0, c.zA}, kRed);
        SpriteRenderer* b = AddSquare("B", {0.5f, 0, c.zB}, kBlue);
        a->SetSortingLayerName(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayerName(c.layerB);
        b->SetSortingOrder(c.orderB);
        Step();
        Image img = window->ReadPixels();
        EXPECT_EQ(PixelAtWorld(img, {0.25f, 0}), Rgba(c.expectOnTop)) << "overlap";
        EXPECT_EQ(PixelAtWorld(img, {-0.25f, 0}), Rgba(kRed)) << "A alone";
        EXPECT_EQ(PixelAtWorld(img, {0.75f, 0}), Rgba(kBlue)) << "B alone";
        // Destruction waits for the end of a frame, so the extra Step() is needed to keep these
        // squares out of the next case's image.
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        Step();
    }
}

TEST_F(DrawTest, TintAlphaBlendsOverTheBackground) {
    SpriteRenderer* s = AddSquare("Half", {0, 0, 0}, Color(1, 1, 1, 0.5f));
    Step();
    auto px = PixelAtWorld(window->ReadPixels(), {0, 0});
    // The square's texture is white, so the tint alone sets the colour: 0.5 × 255 over black is
    // 127.5, and the tolerance of 2 absorbs rounding.
    EXPECT_NEAR(px[0], 128, 2);
    s->SetColor(Color(0, 1, 0, 1));
    Step();
    EXPECT_EQ(PixelAtWorld(window->ReadPixels(), {0, 0}), Rgba(kGreen));
}

TEST_F(DrawTest, RotationAndFlipsLandWhereTheTransformPutsThem) {
    // A 2 x 0.5 bar whose right half is blue, pivot at its left end.
    std::vector<uint8_t> px(200 * 50 * 4);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x) {
            // The buffer starts zeroed, so green stays 0 without being written. Columns 0 to 99
            // become red and 100 to 199 blue.
            uint8_t* p = &px[(y * 200 + x) * 4];
            p[0] = x < 100 ? 255 : 0;
            p[2] = x < 100 ? 0 : 255;
            p[3] = 255;
        }
    // At 100 px per unit the 200 x 50 texture measures 2 x 0.5 units. A pivot x of 0 makes the
    // left end the point that the bar turns and mirrors about.
    auto sprite = Sprite::Create(Texture::FromPixels(200, 50, px.data()), {}, {0, 0.5f}, 100);
    // Both ways of drawing a rotated quad must pass the same probes, so a change to one path can't
    // quietly move its pixels away from the other's.
    for (RotatedQuadPath path : {RotatedQuadPath::Copy, RotatedQuadPath::Geometry}) {
        SCOPED_TRACE(path == RotatedQuadPath::Copy ? "copy" : "geometry");
        render->SetRotatedQuadPath(path);
        GameObject* go = scene().CreateGameObject("Bar");
        auto* sr = go->AddComponent<SpriteRenderer>(sprite);
        go->transform()->SetRotation(90);  // counter-clockwise: the bar points up
        Step();
        Image img = window->ReadPixels();
        MaybeSave(img, path == RotatedQuadPath::Copy ? "rotated_copy" : "rotated_geometry");
        // After the quarter turn the distance along the bar is world y: red from 0 to 1, blue from
        // 1 to 2. The bar reaches only 0.25 to either side of x 0, so (0.5, 0.5) misses it.
        EXPECT_EQ(PixelAtWorld(img, {0, 0.5f}), Rgba(kRed));
        EXPECT_EQ(PixelAtWorld(img, {0, 1.5f}), Rgba(kBlue));
        EXPECT_EQ(PixelAtWorld(img, {0.5f, 0.5f}), Rgba(kBackground));
        EXPECT_EQ(PixelAtWorld(img, {0, -0.5f}), Rgba(kBackground));

        sr->SetFlipX(true);  // mirrored about the pivot: now it points down, blue at the far end
        Step();
        img = window->ReadPixels();
        EXPECT_EQ(PixelAtWorld(img, {0, -0.5f}), Rgba(kRed));
        EXPECT_EQ(PixelAtWorld(img, {0, -1.5f}), Rgba(kBlue));
        EXPECT_EQ(PixelAtWorld(img, {0, 0.5f}), Rgba(kBackground));

        sr->SetFlipX(false);
        go->transform()->SetRotation(45);
        Step();
        img = window->ReadPixels();
        // At 45 degrees (1.2, 1.2) lies about 1.70 units along the bar, in the blue half. (1.2,
        // 0.3) lies about 1.06 along but 0.64 to the side, well past the half width of 0.25.
        EXPECT_EQ(PixelAtWorld(img, {1.2f, 1.2f}), Rgba(kBlue));
        EXPECT_EQ(PixelAtWorld(img, {1.2f, 0.3f}), Rgba(kBackground));
        Destroy(go);
        Step();
    }
}

TEST_F(DrawTest, SlicedSpriteKeepsItsCornersUnscaled) {
    // 30 x 30 px: 10 px red corners, green edges, blue middle; borders of 10 px.
    std::vector<uint8_t> px(30 * 30 * 4);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Indexes 0 to 9 and 20 to 29 count as border, matching the 10 px borders given to the
            // sprite. Pixel (5, 15) is border in x only and so becomes green.
            bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            Color c = edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
            uint8_t* p = &px[(y * 30 + x) * 4];
            p[0] = Color::ToByte(c.r), p[1] = Color::ToByte(c.g), p[2] = Color::ToByte(c.b), p[3] = 255;
        }
    auto tex = Texture::FromPixels(30, 30, px.data());
    // Point filtering keeps the colour boundaries hard. Blending between neighbouring texels would
    // spoil the exact matches one pixel either side of a 10 px corner.
    tex->SetFilterMode(FilterMode::Point);
    auto sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    GameObject* go = scene().CreateGameObject("Panel");
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    sr->SetSize({3, 2});  // 300 x 200 screen px around the centre (270, 480)
    Step();
    Image img = window->ReadPixels();
    MaybeSave(img, "sliced");
    // Captures img by reference, so once img is assigned a new frame further down, the same helper
    // reads that frame.
    auto at = [&](int x, int y) {
        const uint8_t* p = img.At(x, y);
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // 3 x 2 units are 300 x 200 px, so the edges lie at 270 ± 150 and 480 ± 100.
    const int left = 120, right = 420, top = 380, bottom = 580;
    // Corners stay 10 px; edges stretch along one axis only; the middle fills the rest.
    EXPECT_EQ(at(left + 5, top + 5), Rgba(kRed));
    EXPECT_EQ(at(left + 9, top + 9), Rgba(kRed));
    EXPECT_EQ(at(left + 11, top + 5), Rgba(kGreen));
    EXPECT_EQ(at(left + 5, top + 11), Rgba(kGreen));
    EXPECT_EQ(at(right - 5, bottom - 5), Rgba(kRed));
    EXPECT_EQ(at(right - 11, bottom - 5), Rgba(kGreen));
    EXPECT_EQ(at(270, top + 5), Rgba(kGreen));
    EXPECT_EQ(at(270, 480), Rgba(kBlue));
    EXPECT_EQ(at(left + 11, top + 11), Rgba(kBlue));
    EXPECT_EQ(at(left - 2, 480), Rgba(kBackground));
    EXPECT_EQ(at(right + 2, 480), Rgba(kBackground));
    EXPECT_EQ(sr->bounds().width, 3.0f);

    // The same sprite in Simple mode scaled to the same size stretches its corners.
    sr->SetDrawMode(SpriteDrawMode::Simple);
    // The sprite is naturally 0.3 x 0.3 units, so these scales give 3 x 2 again. Its corners grow
    // to 100 x 66.7 px, which puts the point 50 px in from both edges in red, where the sliced
    // panel was blue.
    go->transform()->SetLocalScale({10, 20.0f / 3.0f, 1});
    Step();
    img = window->ReadPixels();
    EXPECT_EQ(at(left + 50, top + 50), Rgba(kRed));
}

TEST_F(DrawTest, TrailLineParticlesAndMeshDraw) {
    // Trail: an object moving right across the screen leaves a ribbon behind it.
    GameObject* mover = scene().CreateGameObject("Mover");
    auto* trail = mover->AddComponent<TrailRenderer>();
    // Ten seconds far outlasts the 21 frames of movement, about 0.35 s, so no point expires before
    // the ribbon is probed.
    trail->SetTime(10);
    trail->SetStartWidth(0.3f);
    trail->SetEndWidth(0.3f);
    trail->SetStartColor(kGreen);
    trail->SetEndColor(kGreen);
    mover->transform()->SetPosition({-2, 3, 0});
    for (int i = 0; i <= 20; ++i) {
        mover->transform()->SetPosition({-2 + i * 0.1f, 3, 0});
        Step();
    }
    EXPECT_GT(trail->positionCount(), 5u);
    Image img = window->ReadPixels();
    // The mover went from x -2 to 0, so x -1 is mid-ribbon. A width of 0.3 covers y 2.85 to 3.15,
    // leaving 3.3 outside.
    EXPECT_EQ(PixelAtWorld(img, {-1, 3}), Rgba(kGreen));
    EXPECT_EQ(PixelAtWorld(img, {-1, 3.3f}), Rgba(kBackground));
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0u);
    // Points older than `time` fall off.
    trail->SetTime(0.05f);
    // Ten frames are about 0.17 s, longer than the new limit. 0.05 s spans three frames, hence the
    // bound of four points.
    Step(10);
    EXPECT_LE(trail->positionCount(), 4u);

    // Line between two world points.
    auto* line = scene().CreateGameObject("Line")->AddComponent<LineRenderer>();
    // The midpoint is (0, -2), probed below. The probe at y -2.3 is about 0.27 from the line
    // measured at right angles, beyond the half width of 0.1.
    line->SetPositions({{-2, -3}, {2, -1}});
    line->SetWidth(0.2f);
    line->SetColor(kRed);
    // Mesh: a textured quad.
    auto* mesh = scene().CreateGameObject("Mesh")->AddComponent<MeshRenderer>();
    // Placed at x -1.5, the unit quad ends at x -1, so the probe at -0.9 falls 10 px beyond it.
    mesh->SetMesh(std::make_shared<Mesh>(Mesh::Quad(1, 1)));
    mesh->SetTexture(Solid(4, 4, kBlue));
    mesh->transform()->SetPosition({-1.5f, 1, 0});
    // A burst that removes itself once its particles are gone.
    GameObject* bang = scene().CreateGameObject("Bang");
    auto* burst = bang->AddComponent<ParticleBurst>();
    burst->SetStartColor(Color(1, 1, 0));
    burst->SetCount(20);
    burst->SetLifetime(0.2f);
    Step();
    img = window->ReadPixels();
    MaybeSave(img, "trail_line_mesh_burst");
    EXPECT_EQ(PixelAtWorld(img, {0, -2}), Rgba(kRed));
    EXPECT_EQ(PixelAtWorld(img, {0, -2.3f}), Rgba(kBackground));
    EXPECT_EQ(PixelAtWorld(img, {-1.5f, 1}), Rgba(kBlue));
    EXPECT_EQ(PixelAtWorld(img, {-0.9f, 1}), Rgba(kBackground));
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->aliveCount(), 20u);
    // The object is gone after the next steps and the raw pointer with it; the Ref turns false
    // instead, so it can still be tested. Fifteen frames are 0.25 s, past the 0.2 s lifetime.
    Ref<GameObject> bangRef(bang);
    Step(15);
    EXPECT_FALSE(bangRef) << "the burst's object destroyed itself";

    auto* keep = scene().CreateGameObject("Keep")->AddComponent<ParticleBurst>();
    keep->SetDestroyOnFinish(false);
    keep->SetLifetime(0.1f);
    Step(10);
    EXPECT_FALSE(keep->isPlaying());
    EXPECT_FALSE(keep->IsDestroyRequested());
}

TEST_F(DrawTest, OverlayPassesDrawAboveTheWorldAndClipNests) {
    AddSquare("World", {0, 0, 0}, kRed, 2);
    std::vector<int> order;
    // Registered first but with order 10, this pass has to run after the one below, which uses the
    // default order. Both lambdas refer to the local vector, so it must outlive the last frame
    // that runs them.
    render->AddOverlayPass([&](RenderDevice&) { order.push_back(2); }, 10);
    int id = render->AddOverlayPass([&](RenderDevice& d) {
        order.push_back(1);
        d.PushClipRect({200, 400, 100, 100});
        d.PushClipRect({250, 0, 540, 960});  // intersects: x 250..300
        d.FillRect({0, 0, 540, 960}, kBlue);
        d.PopClipRect();
        d.PopClipRect();
        EXPECT_EQ(d.clipDepth(), 0);
    });
    Step();
    Image img = window->ReadPixels();
    // The nested clips leave x 250 to 300 and y 400 to 500. (270, 450) is inside; (230, 450) is
    // cut by the inner rectangle alone, and (270, 520) by the outer alone, which shows that the
    // inner push did not replace the outer. The red square spans x 170 to 370 and y 380 to 580, so
    // it lies under all three.
    const uint8_t* in = img.At(270, 450);
    EXPECT_EQ(in[2], 255) << "overlay over the sprite";
    EXPECT_EQ(img.At(230, 450)[0], 255) << "clipped away: the sprite shows";
    EXPECT_EQ(img.At(270, 520)[0], 255);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    render->RemoveOverlayPass(id);
    order.clear();
    Step();
    EXPECT_EQ(order, std::vector<int>{2});
    EXPECT_EQ(window->ReadPixels().At(270, 450)[0], 255);
}

TEST_F(DrawTest, CulledRenderersAreNotDrawn) {
    // These sit at y 100 to 109, far above the view's top edge at 4.8, so only the square at the
    // origin may be counted.
    for (int i = 0; i < 10; ++i) AddSquare("Far", {0, 100.0f + i, 0}, kRed);
    AddSquare("Near", {0, 0, 0}, kRed);
    Step();
    EXPECT_EQ(render->lastDrawnCount(), 1);
}

TEST_F(DrawTest, TexturesDropTheirPixelsAfterUploadUnlessKept) {
    auto dropped = Solid(8, 8, kRed, false);
    auto kept = Solid(8, 8, kRed, true);
    // Prepare() performs the upload, the moment at which a texture made without the keep flag
    // gives up its pixels.
    ASSERT_TRUE(window->device().Prepare(*dropped));
    ASSERT_TRUE(window->device().Prepare(*kept));
    EXPECT_EQ(dropped->pixels(), nullptr);
    ASSERT_NE(kept->pixels(), nullptr);
    EXPECT_EQ(kept->AlphaAt(3, 3), 255);
    // Valid columns are 0 to 7, so 8 is just outside; such a lookup yields 0, fully transparent.
    EXPECT_EQ(kept->AlphaAt(8, 3), 0);
}

}  // namespace tv::test
