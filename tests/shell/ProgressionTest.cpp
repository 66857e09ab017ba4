/*
 * Checks how the player's place among the pictures and their stages is counted, kept in range,
 * stored and read back. Most tests call Start, which puts a new progression over the same settings
 * store, so a second call plays the next launch of the app. What the getters return and what the
 * store holds are checked separately, because the two may differ: a clear empties the store while
 * memory keeps its values, and developer overrides change only what is returned. One progression
 * at a time may live, so the old one has to go before the next is made.
 */
#include <gtest/gtest.h>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"
#include "game/GameTestUtil.h"
#include "host/TestHost.h"
#include "scenes/Survivors.h"

namespace tv::test {
namespace {

// Only the number of stages matters here; the stages are empty and there are no colours. A test
// that needs colours adds them itself.
std::shared_ptr<Colorizer> Picture(const std::string& name, int stages) {
    auto c = std::make_shared<Colorizer>();
    c->name = name;
    c->stages.resize(static_cast<size_t>(stages));
    return c;
}

// Pictures of 3, 2 and 4 stages, as the progression knows them from its list.
class ProgressionTest : public ::testing::Test {
protected:
    /// A new progression over the same settings store: what the next start of the app reads.
    ColorizersProgression* Start(int count = 3) {
        // The first call clears away the progression the host started with, later calls the one
        // made here. Either must be gone before the new one wakes, since a second progression
        // removes itself; that is why DestroyNow is used and not a queued destroy.
        if (!current_) DropSurvivors(host.engine());  // the start's own progression gives way
        if (current_) host.engine().DestroyNow(current_->gameObject());
        current_ =
            MakeBehaviour<ColorizersProgression>(host.scene(), "progression", [&](ColorizersProgression& p) {
                // The list is filled in this callback because waking brings the stored numbers
                // into range against it. There are five stage counts, so count may be at most 5;
                // the default 3 gives pictures with last stages 2, 1 and 3.
                const int stages[] = {3, 2, 4, 2, 2};
                for (int i = 0; i < count; ++i) {
                    p.colorizers.push_back(Picture("P" + std::to_string(i), stages[i]));
                    p.colorizers.back()->myIndex = i;
                }
            });
        return current_;
    }
    // Reads the store directly, past the progression, so a value changed in memory but never saved
    // shows up.
    int Stored(const char* key) { return host.settings().GetInt(key); }

    TestHost host;
    // Not owned. Null until the first Start, which is how Start tells which of its two clean-ups
    // is due.
    ColorizersProgression* current_ = nullptr;
};

TEST_F(ProgressionTest, FreshInstallStartsAtTheFirstPictureAndStage) {
    ColorizersProgression* p = Start();
    EXPECT_EQ(ColorizersProgression::Instance.get(), p);
    EXPECT_EQ(p->GetCurrentColorizerIndex(), 0);
    EXPECT_EQ(p->GetCurrentColorizerStageIndex(), 0);
    EXPECT_EQ(p->GetHighestColorizerIndex(), 0);
    EXPECT_EQ(p->GetHighestStageIndex(), 0);
    EXPECT_EQ(p->GetCurrentColorizer(), p->colorizers[0]);
}

TEST_F(ProgressionTest, IncrementsStopAtTheLastPictureAndStageAndSaveEitherWay) {
    ColorizersProgression* p = Start();
    EXPECT_TRUE(p->IncrementHighestReachedColIndex());
    EXPECT_TRUE(p->IncrementHighestReachedColIndex());
    EXPECT_EQ(Stored("highestCol"), 2);
    EXPECT_FALSE(p->IncrementHighestReachedColIndex());  // already on the last picture
    EXPECT_EQ(p->GetHighestColorizerIndex(), 2);
    EXPECT_EQ(Stored("highestCol"), 2);

    // The stage count is the current picture's: picture 0 has 3 stages.
    EXPECT_TRUE(p->IncrementHighestReachedColStage());
    EXPECT_TRUE(p->IncrementHighestReachedColStage());
    // The limit comes from current picture 0, whose last stage is 2, and not from the highest
    // picture, 2, whose last stage is 3. Two steps reach stage 2 and the third is refused.
    EXPECT_FALSE(p->IncrementHighestReachedColStage());
    EXPECT_EQ(p->GetHighestStageIndex(), 2);
    EXPECT_EQ(Stored("highestColStage"), 2);
}

TEST_F(ProgressionTest, AStageBeyondThePictureIsClampedToItsLastAndSavedSo) {
    ColorizersProgression* p = Start();
    p->SetCurrentColorizerStageIndex(5);  // picture 0 has 3 stages
    EXPECT_EQ(p->GetCurrentColorizerStageIndex(), 2);
    EXPECT_EQ(Stored("lastActiveColStage"), 2);
    p->SetCurrentColorizerStageIndex(1);
    EXPECT_EQ(Stored("lastActiveColStage"), 1);
}

TEST_F(ProgressionTest, ARestartResumesWhereThePlayerWasAndAClearStartsOver) {
    ColorizersProgression* p = Start();
    // Stored stages are checked against their pictures at the next start. Highest stage 3 survives
    // only because picture 2 has four stages; with picture 0 it would come back as 2.
    p->SetCurrentColorizerIndex(2);
    p->SetCurrentColorizerStageIndex(1);
    p->SetHighestColorizerIndex(2);
    p->SetHighestColorizerStageIndex(3);
    p = Start();
    EXPECT_EQ(p->GetCurrentColorizerIndex(), 2);
    EXPECT_EQ(p->GetCurrentColorizerStageIndex(), 1);
    EXPECT_EQ(p->GetHighestColorizerIndex(), 2);
    EXPECT_EQ(p->GetHighestStageIndex(), 3);
    EXPECT_EQ(p->GetCurrentColorizer(), p->colorizers[2]);

    // Clears the store only. The old values stay in memory, and the Start that follows is what
    // reads the empty store.
    p->ClearLevelProgression();
    EXPECT_EQ(p->GetCurrentColorizerIndex(), 2);  // memory keeps its values until the next start
    p = Start();
    EXPECT_EQ(p->GetCurrentColorizerIndex(), 0);
    EXPECT_EQ(p->GetCurrentColorizerStageIndex(), 0);
    EXPECT_EQ(p->GetHighestColorizerIndex(), 0);
    EXPECT_EQ(p->GetHighestStageIndex(), 0);
}

// An update that removed pictures or stages: what was stored is brought back into range
// when the progression wakes, and written back.
TEST_F(ProgressionTest, StoredNumbersBeyondTheListAreBroughtBackIntoRange) {
    // Each row gives the four stored numbers and then the four expected ones, in the same order.
    struct Case {
        const char* what;
        int highCol, highStage, curCol, curStage;  // stored
        int expHighCol, expHighStage, expCurCol, expCurStage;
    };
    // The highest and the current place are corrected apart from each other. In the third row the
    // current picture 9 becomes 2 while the highest stays 1, so the current may end up beyond the
    // highest. In the second, picture 1 has two stages, so stage 7 becomes 1.
    const Case cases[] = {
        // Past the last of 3 pictures: the last one, all its 4 stages reached.
        {"highest picture past the list", 5, 1, 5, 1, 2, 3, 2, 1},
        {"highest stage past its picture", 1, 7, 1, 7, 1, 1, 1, 1},
        {"current past the list, highest fine", 1, 0, 9, 0, 1, 0, 2, 0},
        {"negative numbers", -3, -1, -2, -5, 0, 0, 0, 0},
        {"everything fits", 2, 2, 1, 1, 2, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four keys are written on each pass, because the pass before left its corrected
        // values in the store.
        host.settings().SetInt("highestCol", c.highCol);
        host.settings().SetInt("highestColStage", c.highStage);
        host.settings().SetInt("lastActiveCol", c.curCol);
        host.settings().SetInt("lastActiveColStage", c.curStage);
        ColorizersProgression* p = Start();
        EXPECT_EQ(p->GetHighestColorizerIndex(), c.expHighCol);
        EXPECT_EQ(p->GetHighestStageIndex(), c.expHighStage);
        EXPECT_EQ(p->GetCurrentColorizerIndex(), c.expCurCol);
        EXPECT_EQ(p->GetCurrentColorizerStageIndex(), c.expCurStage);
        EXPECT_EQ(Stored("highestCol"), c.expHighCol);
        EXPECT_EQ(Stored("highestColStage"), c.expHighStage);
        EXPECT_EQ(Stored("lastActiveCol"), c.expCurCol);
        EXPECT_EQ(Stored("lastActiveColStage"), c.expCurStage);
        EXPECT_NE(p->GetCurrentColorizer(), nullptr);
    }
}

TEST_F(ProgressionTest, ASecondProgressionRemovesItselfAndTheFirstCarriesOn) {
    ColorizersProgression* first = Start();
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. The step
    // below gives the removal time to happen.
    Ref<ColorizersProgression> second =
        MakeBehaviour<ColorizersProgression>(host.scene(), "second", [](ColorizersProgression&) {});
    host.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(ColorizersProgression::Instance.get(), first);
}

TEST_F(ProgressionTest, DeveloperOverridesReplacePicturesAndTheNumbersReturned) {
    host.settings().SetInt("highestCol", 1);
    DropSurvivors(host.engine());
    // Six stages make the test stage 4 a valid one; picture A, which this one replaces, has only
    // three.
    auto test = Picture("Test", 6);
    ColorizersProgression* p =
        MakeBehaviour<ColorizersProgression>(host.scene(), "progression", [&](ColorizersProgression& q) {
            q.colorizers = {Picture("A", 3), Picture("B", 2)};
            q.enableTestColorizers = true;
            q.colorizersForTest = {test};
            q.enableTestStage = true;
            q.TestColorizerStage = 4;
            q.enableTestColIndex = true;
            q.TestColorizerIndex = 0;
        });
    EXPECT_EQ(p->colorizers[0], test);
    EXPECT_EQ(p->GetCurrentColorizerStageIndex(), 4);
    EXPECT_EQ(p->GetHighestStageIndex(), 4);
    EXPECT_EQ(p->GetHighestColorizerIndex(), 0);  // 1 is stored
    // The override changes only what the getter returns. The member still holds the 1 read from
    // the store, so the player's real progress is not lost.
    EXPECT_EQ(p->highestReachedColIndex, 1);
}

TEST_F(ProgressionTest, MaintenanceCommandsActOnEveryPicture) {
    ColorizersProgression* p = Start();
    // A hole in the middle makes four entries. Removing it has to close the gap and keep the
    // order, as the keys below rely on P2 being at index 2 again.
    p->colorizers.insert(p->colorizers.begin() + 1, nullptr);
    p->RemoveNullsEdMeth();
    ASSERT_EQ(p->ColorizerCount(), 3);
    p->colorizers[2]->myIndex = 7;
    p->FixColorizerIndexes();
    EXPECT_EQ(p->colorizers[2]->myIndex, 2);

    // The flag is stored under the picture's name plus "_pic", so it follows the name and not the
    // index.
    p->SetAllColorizersDownloaded();
    EXPECT_EQ(Stored("P0_pic"), 1);
    EXPECT_EQ(Stored("P2_pic"), 1);
    p->SetNotDownloaded(1);
    EXPECT_EQ(Stored("P1_pic"), 0);
    p->SetAllColorizersUnloaded();
    p->SetDownloaded(2);
    EXPECT_EQ(Stored("P0_pic"), 0);
    EXPECT_EQ(Stored("P2_pic"), 1);
    p->SetDownloaded(9);  // no such picture: nothing written
    EXPECT_FALSE(host.settings().HasKey("_pic"));

    // The pictures were made without colours; two each give the commands something to mark, and
    // make index 1 below valid.
    for (auto& c : p->colorizers) c->colorInds.resize(2);
    p->SetAllColorizersColored();
    EXPECT_TRUE(p->colorizers[1]->colorInds[1].done);
    p->ClearColorizersColored();
    EXPECT_FALSE(p->colorizers[1]->colorInds[1].done);
}

}  // namespace
}  // namespace tv::test
