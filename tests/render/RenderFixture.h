#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace tv::test {

/// A headless 540x960 window, an engine with the render system and one camera
/// showing 100 pixels per world unit (orthographic size 4.8) centred on the origin.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = Window::Create({}, &error);
        ASSERT_NE(window, nullptr) << error;
        render = std::make_unique<RenderSystem>(engine, window.get());
        engine.AddSystem(render.get());
        engine.scenes().Register("Empty", [](Scene&) {});
        engine.scenes().LoadScene("Empty");
        Step();
        GameObject* go = scene().CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(4.8f);
        camera->SetBackgroundColor(kBackground);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60.0);
    }
    Scene& scene() { return *engine.scenes().activeScene(); }

    /// A solid w x h texture.
    static std::shared_ptr<Texture> Solid(int w, int h, Color c, bool keep = false) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = Color::ToByte(c.r);
            px[i + 1] = Color::ToByte(c.g);
            px[i + 2] = Color::ToByte(c.b);
            px[i + 3] = Color::ToByte(c.a);
        }
        return Texture::FromPixels(w, h, px.data(), keep);
    }
    /// A square sprite of `worldSize` units (100 px per unit) at `pos`.
    SpriteRenderer* AddSquare(const char* name, Vec3 pos, Color c, float worldSize = 1) {
        GameObject* go = scene().CreateGameObject(name);
        go->transform()->SetPosition(pos);
        int px = static_cast<int>(worldSize * 100);
        auto sr = go->AddComponent<SpriteRenderer>(Sprite::Create(Solid(px, px, Color::White())));
        sr->SetColor(c);
        return sr;
    }
    /// The frame's pixel under a world point.
    std::array<int, 4> PixelAtWorld(const Image& img, Vec2 world) const {
        Vec2 s = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        const uint8_t* p = img.At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    static std::array<int, 4> Rgba(Color c) {
        return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    }
    /// Writes the last frame as PNG when TOVANEL_RENDER_SHOTS names a folder.
    void MaybeSave(const Image& img, const std::string& name) const {
        if (const char* dir = std::getenv("TOVANEL_RENDER_SHOTS")) ImageCodec::Save(img, std::string(dir) + "/" + name + ".png");
    }

    static constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};
    std::unique_ptr<Window> window;  // outlives the engine and the render system
    Engine engine;
    std::unique_ptr<RenderSystem> render;  // destroyed before the engine
    Camera* camera = nullptr;
};

}  // namespace tv::test
