/*
 * Checks how scenes are built, activated, replaced and unloaded, both by direct loads and by
 * background ones. Each test registers builders by name, asks for a load, and steps the engine,
 * since with a scene already showing the swap waits for the end of a frame. Background loads are
 * followed through the returned operation: its progress rises to 0.9 while the scene is built and
 * parked, and reaches 1 on activation. Static counters in the small behaviours tell how many
 * objects woke or were destroyed, so they have to be reset before they are read.
 */
#include <chrono>

#include "CoreFixture.h"
#include "engine/core/System.h"

namespace tv::test {
namespace {

// A singleton in the usual shape: the first one survives loads, later copies remove themselves.
class Keeper : public Behaviour {
public:
    // Shared by all tests in the process, so SetUp clears it; a leftover value would make a test's
    // first Keeper look like a copy.
    static inline Ref<Keeper> instance;
    static inline int awakes = 0;
    static inline int destroys = 0;
    void Awake() override {
        ++awakes;
        // A later copy leaves before it can take over instance or move itself to the persistent
        // scene. Destroy only flags the object, so returning from Awake is still fine.
        if (instance && instance.get() != this) {
            Destroy(gameObject());
            return;
        }
        instance = this;
        engine().scenes().DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override { ++destroys; }
};

class Marker : public Behaviour {
public:
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class SceneLoads : public CoreFixture {
protected:
    // Counters are cleared and the scenes registered before the base SetUp, which registers and
    // loads "Empty" and steps once, so each test starts with that scene active.
    void SetUp() override {
        Keeper::instance.Reset();
        Keeper::awakes = Keeper::destroys = Marker::awakes = 0;
        auto withKeeper = [](Scene& s) {
            s.CreateGameObject("keeper")->AddComponent<Keeper>();
            s.CreateGameObject("local")->AddComponent<Marker>();
        };
        engine.scenes().Register("A", withKeeper);
        engine.scenes().Register("B", withKeeper);
        engine.scenes().Register("C", [](Scene& s) { s.CreateGameObject("c")->AddComponent<Marker>(); });
        CoreFixture::SetUp();
    }
};

TEST_F(SceneLoads, SurvivorKeptAcrossLoadsWhileLaterCopyDestroysItself) {
    ASSERT_TRUE(engine.scenes().LoadScene("A"));
    Step();
    ASSERT_EQ(engine.scenes().ActiveSceneName(), "A");
    Keeper* first = Keeper::instance.get();
    ASSERT_NE(first, nullptr);

    engine.scenes().LoadScene("B");
    Step();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "B");
    engine.scenes().LoadScene("C");
    Step();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "C");

    EXPECT_EQ(Keeper::instance.get(), first);
    // A's keeper makes 1 and B's copy makes 2; C's builder adds none.
    EXPECT_EQ(Keeper::awakes, 2);    // the original and B's copy
    EXPECT_EQ(Keeper::destroys, 1);  // B's copy only
    EXPECT_EQ(first->gameObject()->scene(), &engine.scenes().persistentScene());
    // Scene-local objects went with their scenes.
    EXPECT_EQ(engine.scenes().activeScene()->Find("local"), nullptr);
    EXPECT_NE(engine.scenes().activeScene()->Find("c"), nullptr);
}

TEST_F(SceneLoads, BackgroundLoadWaitsForActivation) {
    engine.scenes().LoadScene("C");
    Step();
    // C's own marker woke during the load above; clearing the count leaves only A's marker to be
    // seen below.
    Marker::awakes = 0;
    auto op = engine.scenes().LoadSceneAsync("A");
    op->allowSceneActivation = false;
    Step(5);
    // 0.9 is as far as a load gets while activation is held back; the rest comes with the
    // activation itself.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "C");
    EXPECT_EQ(Marker::awakes, 0);  // built, but nothing wakes before activation

    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "A");
    EXPECT_EQ(Marker::awakes, 1);
}

// Asks for another background load from Update once the first one is built and waiting.
class Reloader : public Behaviour {
public:
    std::shared_ptr<AsyncOperation> waiting;
    std::shared_ptr<AsyncOperation> op;
    void Update() override {
        // Setting op makes this fire once. A progress of 0.9 means the first scene is fully built
        // and parked, which is the state the test wants to replace.
        if (op || !waiting || waiting->progress() < 0.9f) return;
        op = engine().scenes().LoadSceneAsync("C");
    }
};

TEST_F(SceneLoads, ReplacingAWaitingBackgroundLoadFromUpdateFreesNothingInUse) {
    // Made first, so the parked scene's behaviours come after it in the Update pass.
    GameObject* go = scene().CreateGameObject("reloader");
    auto* r = go->AddComponent<Reloader>();
    // The reloader has to outlive the switch to C, since the test reads its fields afterwards.
    engine.scenes().DontDestroyOnLoad(go);
    r->waiting = engine.scenes().LoadSceneAsync("A");
    r->waiting->allowSceneActivation = false;
    Step(3);
    // A load that is pushed aside ends as failed, so whoever holds its operation is not left
    // waiting.
    EXPECT_TRUE(r->waiting->failed());
    ASSERT_TRUE(r->op);
    EXPECT_TRUE(r->op->IsDone());
    EXPECT_FALSE(r->op->failed());
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "C");
    EXPECT_EQ(Marker::awakes, 1);  // only C's marker ever woke
}

// Takes the scene's loose items back under itself when it goes, as an object pool does.
class Pool : public Behaviour {
public:
    // Runs while the scene is being unloaded, so items that were roots when the unload began
    // become children of the pool partway through.
    void OnDisable() override {
        for (GameObject* root : gameObject()->scene()->RootObjects())
            if (root->name() == "item") root->transform()->SetParent(transform());
    }
};

class Item : public Behaviour {
public:
    static inline int destroys = 0;
    void OnDestroy() override { ++destroys; }
};

TEST_F(SceneLoads, UnloadSurvivesTeardownThatRegroupsTheRoots) {
    engine.scenes().Register("Pooled", [](Scene& s) {
        s.CreateGameObject("pool")->AddComponent<Pool>();
        for (int i = 0; i < 3; ++i) s.CreateGameObject("item")->AddComponent<Item>();
    });
    Item::destroys = 0;
    engine.scenes().LoadScene("Pooled");
    Step();
    engine.scenes().LoadScene("C");
    Step();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "C");
    // Three destroys for three items: none was missed for having moved, and none was destroyed
    // twice.
    EXPECT_EQ(Item::destroys, 3);
}

class Loader : public Behaviour {
public:
    bool resumed = false;
    std::string sceneAtResume;
    Routine Go() {
        auto op = engine().scenes().LoadSceneAsync("C");
        // The routine sleeps until the operation is done; the scene name is read right after, to
        // show that the swap came before the resume.
        co_await op;
        resumed = true;
        sceneAtResume = engine().scenes().ActiveSceneName();
    }
};

TEST_F(SceneLoads, RoutineAwaitsASceneLoad) {
    GameObject* go = scene().CreateGameObject("loader");
    auto* l = go->AddComponent<Loader>();
    // Otherwise the loader would go with the "Empty" scene, and its waiting routine with it.
    engine.scenes().DontDestroyOnLoad(go);
    l->StartRoutine(l->Go());
    Step(4);
    EXPECT_TRUE(l->resumed);
    EXPECT_EQ(l->sceneAtResume, "C");
}

TEST_F(SceneLoads, UnknownSceneIsRefusedAndNothingChanges) {
    EXPECT_FALSE(engine.scenes().LoadScene("Nope"));
    // The refused background load still returns an operation, already done and failed, so a caller
    // can check it without stepping a frame.
    auto op = engine.scenes().LoadSceneAsync("Nope");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->failed());
    Step();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Empty");
}

class FieldReader : public Behaviour {
public:
    int speed = 0;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default speed of
    // 0.
    int speedSeenInAwake = -1;
    void Awake() override { speedSeenInAwake = speed; }
};

TEST_F(SceneLoads, BuildersAndTemplatesSetFieldsBeforeAwake) {
    engine.scenes().Register("D", [](Scene& s) {
        // speed is set after AddComponent has returned, so reading 7 in Awake proves that waking
        // is held back until the builder is finished.
        auto* f = s.CreateGameObject("f")->AddComponent<FieldReader>();
        f->speed = 7;
    });
    engine.scenes().LoadScene("D");
    Step();
    auto* f = engine.scenes().activeScene()->FindObjectOfType<FieldReader>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->speedSeenInAwake, 7);

    Template tmpl = [](Scene& s, Transform* parent) {
        GameObject* go = s.CreateGameObject("t", parent);
        go->AddComponent<FieldReader>()->speed = 9;
        return go;
    };
    // The scene is already active here, where a plain AddComponent would run Awake at once.
    // Instantiate holds it until the template has returned, so 9 is set in time.
    GameObject* made = engine.scenes().activeScene()->Instantiate(tmpl);
    EXPECT_EQ(made->GetComponent<FieldReader>()->speedSeenInAwake, 9);
}

// Sees, at the frame's render step, what a drawing system would draw.
class RenderProbe : public System {
public:
    Engine* engine = nullptr;
    std::vector<std::string> seen;
    // Notes one line per frame: the active scene's name, and whether a Recorder can already be
    // found in it.
    void Render(Engine& e) override {
        Scene* s = e.scenes().activeScene();
        Recorder* r = s ? s->FindObjectOfType<Recorder>() : nullptr;
        seen.push_back(!s ? "no scene" : s->name() + (r ? " with its object" : ""));
    }
};

TEST(FirstScene, IsBuiltBeforeTheFirstFrameDrawsAndStartsOnTheNextAsALaterSceneWould) {
    std::vector<std::string> log;
    Recorder::defaultLog = &log;
    Recorder::defaultTag = "r";
    {
        // The inner block ends the engine before log, which the recorders write to through a raw
        // pointer.
        Engine engine;
        RenderProbe probe;
        engine.AddSystem(&probe);
        engine.scenes().Register("First",
                                 [](Scene& s) { s.CreateGameObject("r")->AddComponent<Recorder>(); });
        engine.scenes().Register("Second",
                                 [](Scene& s) { s.CreateGameObject("r")->AddComponent<Recorder>(); });
        engine.scenes().LoadScene("First");
        engine.Tick(1.0 / 60);
        // No scene was showing, so the load took place inside this first Tick, ahead of its render
        // step.
        ASSERT_EQ(probe.seen, std::vector<std::string>({"First with its object"}));
        // Awake and OnEnable ran where a frame's end would have run them; Start waits.
        EXPECT_EQ(log, std::vector<std::string>({"r:Awake", "r:OnEnable"}));
        engine.Tick(1.0 / 60);
        EXPECT_EQ(log, std::vector<std::string>({"r:Awake", "r:OnEnable", "r:Start", "r:Update"}));
        // With a scene showing, a load still happens at the end of the frame.
        engine.scenes().LoadScene("Second");
        engine.Tick(1.0 / 60);
        // This Tick drew before it swapped, so the probe still saw the old scene; the new one
        // appears a frame later.
        EXPECT_EQ(probe.seen.back(), "First with its object");
        engine.Tick(1.0 / 60);
        EXPECT_EQ(probe.seen.back(), "Second with its object");
        // probe was declared after engine and is therefore destroyed first; it has to be taken out
        // before the block ends.
        engine.RemoveSystem(&probe);
        engine.scenes().UnloadAll();
    }
    // This test does without the fixture, so it clears the pointer itself before log goes out of
    // scope.
    Recorder::defaultLog = nullptr;
}

// A scene whose builder leaves `steps` pieces of work for later; each piece makes one
// marked object and records the frame it ran in.
struct StepLog {
    std::vector<uint64_t> frames;
};
void RegisterStepped(Engine& engine, const std::string& name, int steps, StepLog& log,
                     double busySeconds = 0) {
    // The builder and its steps hold references to engine and log, so a scene registered here must
    // not be built once the caller's log is gone.
    engine.scenes().Register(name, [&engine, steps, &log, busySeconds](Scene& s) {
        for (int i = 0; i < steps; ++i)
            s.AddBuildStep([&engine, &log, busySeconds, i](Scene& sc) {
                sc.CreateGameObject("piece" + std::to_string(i))->AddComponent<Marker>();
                log.frames.push_back(engine.time().frameCount);
                const auto until =
                    std::chrono::steady_clock::now() + std::chrono::duration<double>(busySeconds);
                // Spins rather than sleeps, so that the step uses up at least busySeconds of the
                // budget; with 0 the loop ends at once.
                while (std::chrono::steady_clock::now() < until) {
                }
            });
    });
}

TEST_F(SceneLoads, BackgroundLoadSpreadsBuildStepsOverFramesWithProgressRising) {
    StepLog log;
    // Each step takes longer than the budget, so exactly one runs per frame.
    RegisterStepped(engine, "Stepped", 4, log, 0.002);
    engine.scenes().buildStepBudget = 0.001;
    Marker::awakes = 0;
    auto op = engine.scenes().LoadSceneAsync("Stepped");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Eight frames leave room for the builder and four steps, plus some idle frames in which
    // progress must hold at 0.9.
    for (int i = 0; i < 8; ++i) {
        Step();
        progress.push_back(op->progress());
    }
    ASSERT_EQ(log.frames.size(), 4u);
    // Consecutive frame numbers show that no frame ran two steps and none in between was skipped.
    for (size_t i = 1; i < log.frames.size(); ++i) EXPECT_EQ(log.frames[i], log.frames[i - 1] + 1);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    // After one frame progress must be under 0.45, half of what a parked load can reach, so it
    // cannot have jumped ahead of the work.
    EXPECT_LT(progress.front(), 0.9f * 0.5f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_EQ(Marker::awakes, 0);  // still parked
    op->allowSceneActivation = true;
    Step();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Stepped");
    EXPECT_EQ(Marker::awakes, 4);
}

TEST_F(SceneLoads, BuildStepsFitTheBudgetAndADirectLoadRunsThemAllAtOnce) {
    StepLog log;
    RegisterStepped(engine, "Quick", 50, log);
    engine.scenes().buildStepBudget = 1.0;  // plenty: all in the first frame after the builder
    auto op = engine.scenes().LoadSceneAsync("Quick");
    Step(3);
    ASSERT_EQ(log.frames.size(), 50u);
    // Frame numbers do not go down, so an equal first and last entry puts all 50 steps in one
    // frame.
    EXPECT_EQ(log.frames.front(), log.frames.back());
    EXPECT_TRUE(op->IsDone());

    log.frames.clear();
    Marker::awakes = 0;
    // Loads the scene that is already active, which builds it afresh; the direct load takes no
    // account of the budget.
    engine.scenes().LoadScene("Quick");
    Step();
    ASSERT_EQ(log.frames.size(), 50u);
    EXPECT_EQ(log.frames.front(), log.frames.back());
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Quick");
    EXPECT_EQ(Marker::awakes, 50);
    EXPECT_EQ(engine.scenes().activeScene()->pendingBuildSteps(), 0u);
}

TEST_F(SceneLoads, AStepThatAddsStepsKeepsProgressFromFalling) {
    engine.scenes().Register("Growing", [](Scene& s) {
        s.AddBuildStep([](Scene& sc) {
            // The one step known at first turns into six, so the amount of work grows while the
            // load is under way and progress has to allow for it.
            for (int i = 0; i < 5; ++i) sc.AddBuildStep([](Scene& x) { x.CreateGameObject("late"); });
        });
    });
    engine.scenes().buildStepBudget = 0;  // one step a frame
    auto op = engine.scenes().LoadSceneAsync("Growing");
    op->allowSceneActivation = false;
    float last = 0;
    // Ten frames cover the builder and six steps at one a frame, with some to spare for reaching
    // 0.9.
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(last, 0.9f);
    // Activation was held back, so the finished scene stays parked and the old one remains active.
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Empty");
}

}  // namespace
}  // namespace tv::test
