/*
 * Supplies the level that the target and generator tests share, with helpers to make pictures and
 * obstacle sets without assets. A test makes a picture with MakePicture, passes it to Build, and
 * then calls StartColours or Catalogue if it needs colour targets or obstacle sets; both use
 * components that Build creates. Chance is replaced by the rolls and ranges queues, which the
 * generator's two random hooks read from the front. SetNames and Pickups look at the scene
 * afterwards to tell what was placed.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/GameTestUtil.h"
#include "host/TestHost.h"
#include "playfield/CameraMover.h"
#include "playfield/ObstacleGenerator.h"
#include "playfield/catalogue/Levels.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSet.h"
#include "playfield/catalogue/ObstacleSetsLists.h"
#include "scenes/Survivors.h"
#include "session/PlaySession.h"
#include "session/TimeCounter.h"

namespace tv::test {

/// A picture with `colours` colours (entry k has index k) and the given stages, each
/// taking the next `perStage` colours.
inline std::shared_ptr<Colorizer> MakePicture(int myIndex, int colours,
                                              std::vector<std::pair<GameTargetType, float>> stages,
                                              int perStage) {
    auto c = std::make_shared<Colorizer>();
    // The index is more than a label: pictures 1 and 2 get a different pickup schedule and may
    // show one colour twice, so a test for ordinary rules takes another number.
    c->myIndex = myIndex;
    c->name = "TestPic" + std::to_string(myIndex);
    // The index shifts red up and blue down by a tenth, so the colours differ from one another.
    // More than 11 entries would leave the range 0 to 1.
    for (int i = 0; i < colours; ++i)
        c->colorInds.push_back(
            ColorIndex(i, Color{0.1f * static_cast<float>(i), 0.5f, 1.0f - 0.1f * static_cast<float>(i), 1},
                       false, false));
    // Runs on across the stages, so no colour lands in two of them: four colours at two per stage
    // give {0, 1} and {2, 3}. Once the colours run out, later stages get fewer or none.
    int next = 0;
    for (auto [type, target] : stages) {
        ColorizerStage s;
        s.gameTargetType = type;
        s.gameTarget = target;
        for (int k = 0; k < perStage && next < colours; ++k) s.indexes.push_back(next++);
        c->stages.push_back(s);
    }
    return c;
}

/// An empty set of the given kind and height, centred on its origin.
inline ObstacleSetRef MakeSet(const std::string& name, EObstacleType type, EObSetUseToPlayer use,
                              float height) {
    auto t = std::make_shared<ObstacleSetTemplate>();
    t->name = name;
    t->obstacleType = type;
    t->useToPlayer = use;
    t->prefabDistToLeft = t->prefabDistToRight = 2.7f;
    // Half the height on either side of the origin: a height of 4 reaches from -2 to 2.
    t->prefabDistToTop = t->prefabDistToBottom = height / 2;
    // The build function holds a copy rather than t itself. Capturing the shared pointer would
    // make the template own itself through its own member, and it would not be freed.
    ObstacleSetTemplate copy = *t;
    t->build = [copy](Scene& s, Transform* parent) { return ObstacleCatalogue::MakeRoot(s, parent, copy); };
    return t;
}

/// A bare level: a still camera rig (view 16 tall), the play session, a time counter,
/// the colour targets, a catalogue of plain sets and a generator that only runs when
/// a test asks it to, fed from a list of rolls.
class TargetsTest : public ::testing::Test {
protected:
    // Has to run before the other helpers, since the component pointers are null until then. The
    // stage given here goes to the session alone; StartColours takes its own, so a test on a later
    // stage passes the number to both.
    void Build(std::shared_ptr<Colorizer> pic, int stage = 0, ModeGame mode = ModeGame::game,
               std::vector<Level> difficulty = {}) {
        picture = std::move(pic);
        Scene& s = host.scene();
        DropSurvivors(host.engine());  // this bare level brings its own play session
        s.BeginBuild();
        session = s.CreateGameObject("session")->AddComponent<PlaySession>();
        session->currentColorizer = picture;
        session->currentColorizerStage = stage;
        session->gameMode = mode;
        GameObject* rig = s.CreateGameObject("rig");
        mover = rig->AddComponent<CameraMover>();
        // Keeps the height under the test's control, through ViewTop or by setting the mover's
        // fields.
        mover->cameraIsMoving = false;
        // A child of the rig, so that moving the rig moves the view.
        GameObject* camGo = s.CreateGameObject("cam", rig->transform());
        camera = camGo->AddComponent<Camera>();
        // The orthographic size is half the view's height, so 8 gives the 16 units that ViewTop
        // relies on.
        camera->SetOrthographicSize(8);
        timer = s.CreateGameObject("timer")->AddComponent<TimeCounter>();
        colors = s.CreateGameObject("colors")->AddComponent<ColorInGameManager>();
        colors->camMover = mover;
        colors->timeCounter = timer;
        lists = s.CreateGameObject("lists")->AddComponent<ObstacleSetsLists>();
        levels = s.CreateGameObject("levels")->AddComponent<Levels>();
        // Without levels from the test, a single one offering just Dif1Regular sets stands in, so
        // the list is not empty.
        if (difficulty.empty()) difficulty = {Level{100, 50, {{EObstacleType::Dif1Regular, 100}}, {}}};
        levels->difficultyLevels = difficulty;
        gen = s.CreateGameObject("gen")->AddComponent<ObstacleGenerator>();
        gen->camMover = mover;
        gen->colorManager = colors;
        gen->timeCounter = timer;
        gen->obSetLists = lists;
        gen->levelsLists = levels;
        gen->colorCollectablePref = ObstacleCatalogue::ColorPickupSet();
        // Takes the next queued roll, or 0.5 once the queue is empty, so a test queues just the
        // rolls it cares about, in the order the generator asks for them.
        gen->randomValue = [this] {
            if (rolls.empty()) return 0.5f;
            const float r = rolls.front();
            rolls.pop_front();
            return r;
        };
        // The upper end is exclusive. A queued number outside the range is used up but answered
        // with min: 3 for the range 0 to 3 gives 0. An empty queue gives min as well.
        gen->randomRange = [this](int min, int max) {
            if (ranges.empty()) return min;
            const int r = ranges.front();
            ranges.pop_front();
            return r < min || r >= max ? min : r;
        };
        // Has to come before the first step below, or the generator could place sets and use up
        // rolls before the test begins.
        gen->SetEnabled(false);  // steps run only when a test calls them
        s.EndBuild();
        host.Step();
    }
    void Catalogue() {
        using T = EObstacleType;
        using U = EObSetUseToPlayer;
        lists->allGoodThings = {MakeSet("good1", T::Dif1Regular, U::MoreGood, 4),
                                MakeSet("good2", T::Dif2Regular, U::MoreGood, 4)};
        lists->allBadThings = {MakeSet("bad1", T::Dif1Regular, U::MoreBad, 4),
                               MakeSet("bad2", T::Dif2Regular, U::MoreBad, 4)};
        lists->constellation = {MakeSet("constellation", T::Constellation, U::MoreGood, 6)};
        lists->collectStars = {MakeSet("stars", T::CollectStars, U::MoreGood, 6)};
        lists->UpdateSmallSetsBasedOnBig();
    }
    /// Sets up the colour targets the way the driver does for an ordinary level.
    void StartColours(int stage = 0) {
        // The colorizer and stage are set first, then the colours of that same stage.
        colors->SetColorizer(picture, stage);
        colors->SetIndics(picture->GetStageColorIndexes(stage));
    }
    // The view reaches 8 above the rig, so the rig goes 8 below the wanted top: 20 puts it at 12,
    // with the view from 4 to 20.
    void ViewTop(float y) { mover->transform()->SetPosition({0, y - 8, 0}); }
    // Leaves out colour pickups, which Pickups counts by the same object name. Renaming that set
    // would make them appear here and bring the count to 0.
    std::vector<std::string> SetNames() {
        std::vector<std::string> out;
        for (ObstacleSet* s : host.scene().FindObjectsOfType<ObstacleSet>(true))
            if (s->gameObject()->name() != "ColorPickupSet") out.push_back(s->gameObject()->name());
        return out;
    }
    int Pickups() {
        int n = 0;
        for (ObstacleSet* s : host.scene().FindObjectsOfType<ObstacleSet>(true))
            n += s->gameObject()->name() == "ColorPickupSet";
        return n;
    }

    // Declared first and so destroyed last, after the fixture's own hold on the picture. The raw
    // pointers below refer to components in its scene and own nothing.
    TestHost host;
    std::shared_ptr<Colorizer> picture;
    PlaySession* session = nullptr;
    CameraMover* mover = nullptr;
    Camera* camera = nullptr;
    TimeCounter* timer = nullptr;
    ColorInGameManager* colors = nullptr;
    ObstacleSetsLists* lists = nullptr;
    Levels* levels = nullptr;
    ObstacleGenerator* gen = nullptr;
    // Filled by a test before it runs the generator; values left over stay queued for the next
    // request.
    std::deque<float> rolls;
    std::deque<int> ranges;
};

}  // namespace tv::test
