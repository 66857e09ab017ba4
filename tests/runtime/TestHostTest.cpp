/*
 * Checks what tests built on TestHost rely on: a data folder of their own, repeatable random
 * numbers, and clocks that move by exact amounts. Each test attaches a counting Behaviour to a
 * scene object, steps or advances the host, and compares the counters with the engine's clock. One
 * test compares two hosts made one after the other, the other runs the same frames at several
 * speeds. Baselines are read before the measured stretch, so frames spent on setup do not count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "host/TestHost.h"

namespace tv::test {
namespace {

class Clocked : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(TestHostTest, FreshDataFolderSeededRandomAndPreciseTime) {
    // Both values outlive the first host, so that the second can be compared with it.
    std::filesystem::path dir;
    int first = 0;
    {
        TestHost host;
        dir = host.dataDir();
        EXPECT_TRUE(std::filesystem::exists(dir));
        EXPECT_EQ(host.settings().GetInt("anything"), 0);
        host.settings().SetInt("k", 5);
        // With about a billion possible values, an equal draw from the second host points to the
        // same seed and not to luck.
        first = host.engine().random().Range(0, 1 << 30);

        auto* c = host.scene().CreateGameObject("c")->AddComponent<Clocked>();
        double t0 = host.engine().time().time;
        host.Advance(2.0);
        EXPECT_NEAR(host.engine().time().time - t0, 2.0, 1e-6);
        // 2 s at 60 frames a second make 120 updates, with none dropped or doubled at the ends.
        EXPECT_EQ(c->updates, 120);

        // Advance counts scaled game time: at half speed, 1 s of it takes 2 s on the unscaled
        // clock.
        host.engine().time().timeScale = 0.5f;
        double r0 = host.engine().time().unscaledTime;
        host.Advance(1.0);
        EXPECT_NEAR(host.engine().time().unscaledTime - r0, 2.0, 1e-6);
    }
    EXPECT_FALSE(std::filesystem::exists(dir)) << "the data folder goes with the host";
    TestHost again;
    EXPECT_NE(again.dataDir(), dir);
    EXPECT_FALSE(again.settings().HasKey("k"));
    EXPECT_EQ(again.engine().random().Range(0, 1 << 30), first);
}

/// Counts the frames and fixed steps it sees and the step length of each.
class Stepped : public Behaviour {
public:
    int updates = 0;
    int fixedSteps = 0;
    int offLengthSteps = 0;  ///< fixed steps whose deltaTime was not the fixed step
    void Update() override { ++updates; }
    void FixedUpdate() override {
        ++fixedSteps;
        // Inside FixedUpdate deltaTime must be the fixed step and not the frame's length. The
        // fixed step itself is compared exactly, because speed must leave the 0.02 setting
        // untouched.
        if (std::abs(time().deltaTime - time().fixedDeltaTime) > 1e-7f || time().fixedDeltaTime != 0.02f)
            ++offLengthSteps;
    }
};

TEST(RuntimeSpeedTest, EachShownFrameRunsSpeedGameFramesOfTheUsualFixedSteps) {
    for (int speed : {1, 4, 16}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        TestHost::Options o;
        o.window = true;
        o.speed = speed;
        TestHost host(o);
        auto* s = host.scene().CreateGameObject("s")->AddComponent<Stepped>();
        host.Step();  // Start
        // A reference, so the reads after the steps see the moved clock; the starting values are
        // therefore copied out next.
        const Time& t = host.engine().time();
        const double t0 = t.time, r0 = t.unscaledTime, f0 = t.fixedTime;
        const int u0 = s->updates, k0 = s->fixedSteps;
        const uint64_t frames0 = t.frameCount;
        const RenderSystem* render = host.engine().Get<RenderSystem>();
        ASSERT_NE(render, nullptr);
        const uint64_t shown0 = render->presentedCount();

        // At speed 4 these 120 shown frames run 480 game frames, which is 8 s of game time and
        // about 400 fixed steps.
        host.Step(120);  // two seconds of shown frames at 1/60 s
        EXPECT_NEAR(t.time - t0, 2.0 * speed, 1e-3);
        EXPECT_NEAR(t.unscaledTime - r0, 2.0 * speed, 1e-3);
        EXPECT_EQ(t.frameCount - frames0, 120u * speed);
        EXPECT_EQ(s->updates - u0, 120 * speed);
        // 0.02 s steps, as many as the game time holds: the physics runs as at speed 1.
        EXPECT_NEAR(s->fixedSteps - k0, 100 * speed, 1);
        // The tolerance is just over one 0.02 s step, since the fixed clock may trail or lead the
        // frame clock by a part of a step.
        EXPECT_NEAR(t.fixedTime - f0, 2.0 * speed, 0.021);
        EXPECT_EQ(s->offLengthSteps, 0);
        EXPECT_EQ(render->presentedCount() - shown0, 120u) << "one frame shown per Frame";
    }
}

}  // namespace
}  // namespace tv::test
