// Targets against measured play: the autoplay bot plays whole lives, and what it
// collects per unit of climb is what the authored targets are held to.
#include <cstdio>

#include "colouring/ColorInGameManager.h"
#include "game/GameSceneFixture.h"
#include "hud/ScoreManager.h"
#include "playfield/ObstacleGenerator.h"
#include "playfield/stars/Star.h"
#include "session/AutoplayBot.h"

namespace tv::test {

namespace {

struct Lives {
    int count = 0;
    int climb = 0;  // whole units the camera climbed, all lives together
    int stars = 0;  // score from stars, all lives together
    int reached = 0;
};

}  // namespace

class MeasuredPlayTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        SetDotGameSceneAutoplay(true);
    }
    void TearDown() override {
        SetDotGameSceneAutoplay(false);
        GameSceneTest::TearDown();
    }

    /// Plays `lives` lives of the level under the bot, each from a fresh start of the
    /// stage to its death or for at most `seconds` of game time. `eachLife` runs once a
    /// life's scene is up.
    Lives Play(int picture, int stage, int lives, double seconds,
               const std::function<void()>& eachLife = nullptr) {
        Lives out;
        for (int life = 0; life < lives; ++life) {
            GameSceneTest::Play(picture, stage);
            if (AutoplayBot* bot = host.scene().FindObjectOfType<AutoplayBot>()) {
                // Whole lives of this stage only: the life is over at its death, so no
                // continue, replay, colouring scene, bonus level or path.
                bot->continueEvery = 0;
                bot->colourAfterPass = false;
                bot->bonusButton = nullptr;
                bot->levelPathButton = nullptr;
                bot->onwardButtons.clear();
            }
            host.Step();  // the level starts up
            if (eachLife) eachLife();
            const Ref<Dot> d(Dot::Instance.get());
            if (!d) {
                ADD_FAILURE() << "no ball in picture " << picture << " stage " << stage;
                break;
            }
            const double started = host.engine().time().time;
            while (d && !d->dead && host.engine().time().time - started < seconds) host.Step();
            const ScoreManager* s = ScoreManager::Instance.get();
            if (!d || !s) {
                ADD_FAILURE() << "the level went away during a life";
                break;
            }
            ++out.count;
            out.climb += s->scoreFromDistance;
            out.stars += s->scoreFromStars;
            out.reached += driver()->gameTargetReached;
            // A life cut short may leave the bot's finger down: lift it before the next start.
            input().InjectPointerUp({0, 0});
            host.Step();
        }
        return out;
    }
};

// Score counts stars, so a Score stage should need about the climb its picture's
// Distance stages ask for: its target is held to the stars the bot collects per unit
// of climb (0.63 when the targets were set: 16,130 stars over 25,723 units in 552
// lives, 24 on every Distance and Score stage of pictures 1 to 7; 0.59 on the same runs
// once the level started as a first start does; 0.54 here, 1,029 stars over 1,904 units
// in 48 lives, each a fresh start of its stage).
TEST_F(MeasuredPlayTest, ScoreTargetsNeedAboutTheClimbOfTheirDistanceStages) {
    Lives all;
    for (int picture : {1, 4, 7}) {
        const Lives l = Play(picture, 0, 16, 240);
        all.count += l.count;
        all.climb += l.climb;
        all.stars += l.stars;
    }
    ASSERT_GT(all.climb, 0);
    const double perUnit = static_cast<double>(all.stars) / all.climb;
    std::printf("measured: %d stars over %d units in %d lives, %.3f stars per unit of climb\n", all.stars,
                all.climb, all.count, perUnit);
    EXPECT_GT(perUnit, 0.3);
    for (const auto& pic : progression->colorizers) {
        if (pic->myIndex == 0) continue;  // the tutorial plays its own field (below)
        const std::vector<ColorizerStage>& st = pic->stages;
        for (size_t i = 0; i < st.size(); ++i) {
            if (st[i].gameTargetType != GameTargetType::Score) continue;
            // The Distance stage it is compared with: the last one before it, else the first after.
            float distance = 0;
            for (size_t k = 0; k < st.size(); ++k)
                if (st[k].gameTargetType == GameTargetType::Distance && (k < i || distance == 0))
                    distance = st[k].gameTarget;
            ASSERT_GT(distance, 0) << pic->name << " has no Distance stage";
            const double climb = st[i].gameTarget / perUnit;
            std::printf("  %s stage %zu: score %.0f needs about %.0f units; its Distance stage asks %.0f\n",
                        pic->name.c_str(), i + 1, st[i].gameTarget, climb, distance);
            EXPECT_GE(climb, 0.7 * distance) << pic->name << " stage " << i + 1;
            EXPECT_LE(climb, 1.4 * distance) << pic->name << " stage " << i + 1;
        }
    }
}

// The tutorial picture is played in tutorial mode before any generated set: its own
// field must carry each stage to its target, with a pickup place for every colour.
class TutorialFieldTest : public MeasuredPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialFieldTest, StageIsReachedOnItsFieldAlone) {
    const int stage = GetParam();
    const auto& tutorial = progression->colorizers.at(0);
    ASSERT_LT(stage, static_cast<int>(tutorial->stages.size()));
    const ColorizerStage& st = tutorial->stages[static_cast<size_t>(stage)];
    int fieldStars = 0;
    const Lives l = Play(0, stage, 1, 90, [&] {
        host.scene().FindObjectOfType<ObstacleGenerator>(true)->RestrictGeneration();
        fieldStars = static_cast<int>(host.scene().FindObjectsOfType<Star>().size());
        ColorInGameManager* cim = host.scene().FindObjectOfType<ColorInGameManager>();
        ASSERT_TRUE(cim->tutorialPickupPositions);
        const auto places = cim->tutorialPickupPositions(0, stage);
        ASSERT_TRUE(places.has_value());
        EXPECT_EQ(places->size(), st.indexes.size());
    });
    EXPECT_EQ(driver()->currentGameMode, ModeGame::tutorial);
    ASSERT_EQ(l.count, 1);
    EXPECT_EQ(l.reached, 1) << "climbed " << l.climb << ", " << l.stars << " stars";
    if (st.gameTargetType == GameTargetType::Score)
        EXPECT_GE(fieldStars, 2 * static_cast<int>(st.gameTarget));
    std::printf("tutorial stage %d: %d stars over %d units, target %s\n", stage + 1, l.stars, l.climb,
                l.reached ? "reached" : "missed");
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialFieldTest, ::testing::Values(0, 1, 2));

}  // namespace tv::test
