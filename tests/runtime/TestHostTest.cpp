#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "host/TestHost.h"

namespace tv::test {
namespace {

class Clocked : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(TestHostTest, FreshDataFolderSeededRandomAndPreciseTime) {
    std::filesystem::path dir;
    int first = 0;
    {
        TestHost host;
        dir = host.dataDir();
        EXPECT_TRUE(std::filesystem::exists(dir));
        EXPECT_EQ(host.settings().GetInt("anything"), 0);
        host.settings().SetInt("k", 5);
        first = host.engine().random().Range(0, 1 << 30);

        auto* c = host.scene().CreateGameObject("c")->AddComponent<Clocked>();
        double t0 = host.engine().time().time;
        host.Advance(2.0);
        EXPECT_NEAR(host.engine().time().time - t0, 2.0, 1e-6);
        EXPECT_EQ(c->updates, 120);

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

}  // namespace
}  // namespace tv::test
