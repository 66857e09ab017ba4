/*
 * Runs a complete UI engine without a visible window, for tests that draw and click. Boot creates
 * the window, connects input, events, tweens, animators, layout and rendering to one engine, then
 * loads an empty scene and puts a canvas in it. A test builds elements under root(), advances time
 * with Step, and then reads the window's pixels or injects pointers. A derived class can override
 * SetUp and call Boot itself to get another size.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiSystem.h"

namespace tv::test {

/// A headless window (540 x 960 unless asked otherwise) with input, tweens,
/// animators, UI layout, events and rendering on one engine, and an empty scene.
/// `canvas` is a 1080 x 1920 reference canvas (match width) with a raycaster.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Boot(540, 960); }

    void Boot(int w, int h) {
        // SDL chooses its video driver when video starts, so this must be set before the window is
        // created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowOptions o;
        o.width = w;
        o.height = h;
        o.headless = true;
        o.resizable = false;
        std::string error;
        window = Window::Create(o, &error);
        ASSERT_NE(window, nullptr) << error;
        input.Install(engine);
        input.SetScreenSize(window->drawableWidth(), window->drawableHeight());
        events = std::make_unique<EventSystem>(engine);
        engine.AddSystem(events.get());
        tweens = std::make_unique<TweenManager>(engine);
        tweens->Install();
        animators.Install(engine);
        ui = std::make_unique<UiSystem>(engine);
        engine.AddSystem(ui.get());
        render = std::make_unique<RenderSystem>(engine, window.get());
        engine.AddSystem(render.get());
        ui->Attach(*render);
        engine.scenes().Register("Empty", [](Scene&) {});
        engine.scenes().LoadScene("Empty");
        // MakeCanvas creates its object through scene(), which dereferences the active scene, so
        // the load and one tick come first.
        Step();
        canvas = MakeCanvas("Canvas", 0);
    }

    void TearDown() override {
        // Scenes go before the systems they talk to.
        engine.scenes().UnloadAll();
    }

    Canvas* MakeCanvas(const std::string& name, int order) {
        GameObject* go = scene().CreateGameObject(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        auto* s = go->AddComponent<CanvasScaler>();
        s->referenceResolution = {1080, 1920};
        // 0 matches the width alone: a 540 px wide window has a scale of 0.5 whatever its height,
        // so 960 px are 1920 units high and 1200 px are 2400.
        s->matchWidthOrHeight = 0;
        go->AddComponent<GraphicRaycaster>();
        return c;
    }

public:
    /// An element under `parent` at anchored position `pos` (centre anchors) of `size`.
    static RectTransform* Rect(GameObject* parentGo, const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* go = parentGo->scene()->CreateGameObject(name, parentGo->transform());
        auto* rt = RectTransform::Of(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
protected:
    UIImage* ImageAt(GameObject* parentGo, const std::string& name, Vec2 pos, Vec2 size, Color c = Color::White()) {
        RectTransform* rt = Rect(parentGo, name, pos, size);
        auto* img = rt->gameObject()->AddComponent<UIImage>();
        img->SetColor(c);
        return img;
    }

    void Step(int frames = 1) {
        // The fixed step makes results independent of real time: 30 frames are half a second of
        // engine time however fast the test runs.
        for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60.0);
    }
    Scene& scene() { return *engine.scenes().activeScene(); }
    GameObject* root() { return canvas->gameObject(); }

    /// Canvas units (reference 1080 wide, origin at the centre, y up) to screen
    /// pixels with y down, as Input reports.
    Vec2 ToScreen(Vec2 canvasPos) const {
        // In a 540 x 960 window the scale is 0.5, so canvas point (100, 200) lands at (270 + 50,
        // 480 - 100) = (320, 380).
        float s = canvas->scaleFactor();
        float w = static_cast<float>(window->drawableWidth()), h = static_cast<float>(window->drawableHeight());
        return {w * 0.5f + canvasPos.x * s, h * 0.5f - canvasPos.y * s};
    }
    void Tap(Vec2 canvasPos) {
        // Press and release get a tick each, so the systems see the pointer held for a frame
        // before it lifts.
        input.InjectPointerDown(ToScreen(canvasPos));
        Step();
        input.InjectPointerUp(ToScreen(canvasPos));
        Step();
    }

    static std::shared_ptr<Texture> Solid(int w, int h, Color c, bool keep = false) {
        // Four bytes per pixel, in RGBA order; widening w first keeps the whole product in size_t.
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = Color::ToByte(c.r);
            px[i + 1] = Color::ToByte(c.g);
            px[i + 2] = Color::ToByte(c.b);
            px[i + 3] = Color::ToByte(c.a);
        }
        return Texture::FromPixels(w, h, px.data(), keep);
    }

    // The engine receives its systems as raw pointers while the fixture owns them. Members are
    // destroyed in reverse order, so the renderer goes before the window it was given, and the
    // engine goes last.
    Engine engine;
    std::unique_ptr<Window> window;
    Input input;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<TweenManager> tweens;
    AnimatorSystem animators;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<RenderSystem> render;
    // Belongs to the scene it was made in: a test that loads another scene must assign it again
    // before using root(), ToScreen or Tap.
    Canvas* canvas = nullptr;
};

}  // namespace tv::test
