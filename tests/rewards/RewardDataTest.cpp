/*
 * Checks the reading of the authored data files: the shipped wheel, promo and two UI layout files
 * must load without complaint, and a wheel file with bad values must still give a usable tuning.
 * Each bad value falls back on its own, while the ok flag reports that something was wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Paths.h"
#include "host/TestHost.h"
#include "rewards/WheelTuning.h"
#include "scenes/AboutLayout.h"
#include "scenes/FortuneWheelLayout.h"
#include "services/PromoTuning.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

TEST(RewardDataTest, TheAuthoredFilesReadCleanly) {
    TestHost host;
    const fs::path assets = host.paths().AssetDir();
    bool ok = false;
    const WheelTuning wheel = WheelTuning::Load(WheelTuning::DefaultFile(assets), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(wheel.sectors.size(), 10u);
    FortuneWheelLayout wheelLayout;
    EXPECT_TRUE(SceneData::Load(SceneData::UiFile(host.engine(), "fortune_wheel"), wheelLayout));
    EXPECT_EQ(wheelLayout.wheel.sectorColors.size(), 5u);
    AboutLayout aboutLayout;
    EXPECT_TRUE(SceneData::Load(SceneData::UiFile(host.engine(), "about"), aboutLayout));
    PromoTuning::Load(PromoTuning::DefaultFile(assets), &ok);
    EXPECT_TRUE(ok);
}

TEST(RewardDataTest, BadValuesKeepTheirDefaults) {
    TestHost host;
    const fs::path file = host.dataDir() / "wheel.json";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before Load reads it.
    std::ofstream(file) << R"({"speed": "fast", "totalFullRounds": -2, "timeSpan1": 0,
        "sectors": [{"resourceType": "Gold", "count": 3, "description": "3 gold", "weight": 0},
                    {"resourceType": "Upgrade", "count": 2, "description": "2 upgrades"}, 7]})";
    bool ok = true;
    const WheelTuning t = WheelTuning::Load(file, &ok);
    EXPECT_FALSE(ok);
    const WheelTuning d;
    EXPECT_EQ(t.speed, d.speed);
    EXPECT_EQ(t.totalFullRounds, d.totalFullRounds);
    EXPECT_EQ(t.timeSpan1, d.timeSpan1);
    // The bare 7 is dropped and the two objects stay. In the first, the unknown type "Gold"
    // becomes ExtraLine and weight 0 becomes 1.
    ASSERT_EQ(t.sectors.size(), 2u);
    EXPECT_EQ(t.sectors[0].resourceType, "ExtraLine");
    EXPECT_EQ(t.sectors[0].weight, 1);
    EXPECT_EQ(t.Prizes()[1].resourceType, ResourceType::Upgrade);
    EXPECT_EQ(t.Prizes()[1].count, 2);
}

}  // namespace
}  // namespace tv::test
