// The level scene on damaged or missing authored data.
#include <filesystem>

#include "engine/io/Files.h"
#include "game/GameSceneFixture.h"
#include "io/IoTestSupport.h"
#include "playfield/catalogue/ObstacleSet.h"

namespace tv::test {

namespace {

// A copy of the authored data that a test may damage.
std::filesystem::path CopyAssets(TestHost& host) {
    // The host is pointed at the copy, so a test can delete or overwrite files without touching
    // the real ones. Call this before Play(), so that the level is built from the damaged data.
    const std::filesystem::path copy = host.dataDir() / "assets";
    std::filesystem::copy(host.paths().AssetDir(), copy, std::filesystem::copy_options::recursive);
    host.paths().SetAssetDir(copy);
    return copy;
}

// The comparison adds 1 or 0: three sets, one of them of type Nothing, count as 2. Without it
// pickups alone could pass for obstacles.
int ObstacleSets(TestHost& host) {
    int n = 0;
    for (ObstacleSet* s : host.scene().FindObjectsOfType<ObstacleSet>(true))
        n += s->obstacleType != EObstacleType::Nothing;  // pickups ride in sets of type Nothing
    return n;
}

}  // namespace

TEST_F(GameSceneTest, WithoutTheLevelsFileTheClimbStillHasObstaclesAndTheLogSaysWhy) {
    const std::filesystem::path assets = CopyAssets(host);
    std::filesystem::remove(assets / "levels" / "levels.json");
    LogCapture log;
    Play(1);
    // Gives the climb time to put out its obstacles before they are counted.
    host.Advance(8);
    EXPECT_TRUE(log.Has(LogLevel::Error, "levels.json"));
    EXPECT_GT(ObstacleSets(host), 0);
}

TEST_F(GameSceneTest, ABrokenTuningFileStillGivesAPlayableLevel) {
    const std::filesystem::path assets = CopyAssets(host);
    // A word for a number, a negative, a huge and a zero value, spread over three sections. The
    // checks below compare three of them with the built-in defaults; the ball's speed is covered
    // by the ball still being alive after two seconds.
    ASSERT_TRUE(Files::Write(assets / "tuning" / "game_scene.json",
                             R"({"ball": {"velocity": "fast", "maxHealth": -1}, "ghosts": {"poolSize": 1e12},
                                 "camera": {"orthographicSize": 0}})"));
    Play(1);
    EXPECT_EQ(dot()->maxHealth, GameSceneTuning{}.ball.maxHealth);
    EXPECT_EQ(host.scene().FindObjectOfType<SquareGhostManager>()->ghosts.size(),
              static_cast<size_t>(GameSceneTuning{}.ghosts.poolSize));
    EXPECT_FLOAT_EQ(camera()->orthographicSize(), GameSceneTuning{}.camera.orthographicSize);
    host.Advance(2);
    EXPECT_FALSE(dot()->dead);
}

}  // namespace tv::test
