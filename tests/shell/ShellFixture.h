#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerScript.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "host/TestHost.h"
#include "session/PlaySession.h"

namespace tv::test {

/// A TestHost started as the program starts (the start also makes the objects that outlive
/// scenes), with
/// the scenes it passes through recorded and helpers to press UI elements with the pointer.
class ShellTest : public ::testing::Test {
protected:
    static inline TestHost::Options hostOptions{};

    void SetUp() override {
        loaded_ = host.engine().scenes().sceneLoaded.Subscribe([this](const std::string& name) {
            scenes.push_back(name);
            loadedAt.push_back(host.engine().time().time);
        });
    }

    ColorizersProgression& progression() { return *ColorizersProgression::Instance; }
    PlaySession& session() { return *PlaySession::Instance; }
    SettingsStore& store() { return host.settings(); }
    const std::string& active() { return host.engine().scenes().ActiveSceneName(); }

    /// Steps until `name` is the active scene, at most `seconds` of game time, then one
    /// frame more so it has started; true when it is.
    bool StepUntilScene(const std::string& name, double seconds = 5) {
        const double end = host.engine().time().time + seconds;
        while (active() != name && host.engine().time().time < end) host.Step();
        if (active() != name) return false;
        host.Step();
        return active() == name;
    }

    GameObject* Find(const std::string& name) {
        for (const auto& go : host.scene().objects())
            if (go->name() == name && !go->IsDestroyRequested()) return go.get();
        return nullptr;
    }
    template <class T>
    T* FindComponent(const std::string& objectName) {
        GameObject* go = Find(objectName);
        return go ? go->GetComponent<T>() : nullptr;
    }

    /// The centre of a UI element in screen pixels (y down), as a pointer would press it.
    Vec2 ScreenCentre(GameObject* go) {
        RectTransform* rt = RectTransform::Get(go);
        if (!rt) return {};
        Vec2 c[4];
        rt->GetWorldCorners(c);
        const Vec2 mid = (c[0] + c[2]) * 0.5f;
        const Screen* screen = host.engine().Get<Screen>();
        return {mid.x, static_cast<float>(screen ? screen->height() : 960) - mid.y};
    }
    /// Presses and releases the pointer on the element's centre.
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        host.pointer().Tap(ScreenCentre(go));
        host.FinishGestures();
        host.Step();
    }

public:
    TestHost host{hostOptions};
    std::vector<std::string> scenes;
    std::vector<double> loadedAt;

private:
    Connection loaded_;
};

}  // namespace tv::test
