#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerScript.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "host/TestHost.h"

namespace tv::test {

/// A TestHost with helpers to find objects by name and press UI elements as a finger
/// would; a case may build its own scene with BuildAndLoad.
class TutorialTest : public ::testing::Test {
protected:
    static inline TestHost::Options hostOptions{};

    /// Registers `builder` under a fresh name and makes it the active scene.
    void BuildAndLoad(std::function<void(Scene&)> builder) {
        host.engine().scenes().Register("TutorialTestScene", std::move(builder));
        ASSERT_TRUE(host.Load("TutorialTestScene"));
    }
    const std::string& active() { return host.engine().scenes().ActiveSceneName(); }
    SettingsStore& store() { return host.settings(); }

    GameObject* Find(const std::string& name) {
        for (const auto& go : host.scene().objects())
            if (go->name() == name && !go->IsDestroyRequested()) return go.get();
        return nullptr;
    }
    /// The centre of a UI element in screen pixels (y down), as a pointer presses it.
    Vec2 ScreenCentre(GameObject* go) {
        RectTransform* rt = go ? RectTransform::Get(go) : nullptr;
        if (!rt) return {};
        Vec2 c[4];
        rt->GetWorldCorners(c);
        const Vec2 mid = (c[0] + c[2]) * 0.5f;
        const Screen* screen = host.engine().Get<Screen>();
        return {mid.x, static_cast<float>(screen ? screen->height() : 960) - mid.y};
    }
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        host.pointer().Tap(ScreenCentre(go));
        host.FinishGestures();
        host.Step();
    }
    bool StepUntilScene(const std::string& name, double seconds = 5) {
        const double end = host.engine().time().unscaledTime + seconds;
        while (active() != name && host.engine().time().unscaledTime < end) host.Step();
        if (active() != name) return false;
        host.Step();
        return active() == name;
    }

public:
    TestHost host{hostOptions};
};

}  // namespace tv::test
