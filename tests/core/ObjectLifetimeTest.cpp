#include <algorithm>
#include <string>

#include "CoreFixture.h"

namespace tv::test {
namespace {

using Lifetime = CoreFixture;

TEST_F(Lifetime, RefReadsEmptyOnceTargetIsDestroyed) {
    GameObject* go = scene().CreateGameObject("a");
    auto* rec = go->AddComponent<Recorder>();
    Ref<GameObject> goRef(go);
    Ref<Recorder> compRef(rec);
    Ref<Transform> trRef(go->transform());

    Destroy(go);
    // Still there until the end of the frame, but flagged.
    EXPECT_TRUE(goRef);
    EXPECT_FALSE(goRef.Alive());
    Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(trRef);
    EXPECT_EQ(goRef.get(), nullptr);

    // A new object reusing the freed slot is not reachable through the old handle.
    GameObject* other = scene().CreateGameObject("b");
    EXPECT_FALSE(goRef);
    EXPECT_TRUE(Ref<GameObject>(other));
}

class DestroysInUpdate : public Behaviour {
public:
    Ref<GameObject> victim;
    bool victimSeenDuringFrame = false;
    bool fired = false;
    int updates = 0;
    void Update() override {
        if (fired || ++updates < 2) return;  // strike on the second frame
        fired = true;
        Destroy(victim.get());
        victimSeenDuringFrame = static_cast<bool>(victim);
    }
};

TEST_F(Lifetime, DestroyDuringUpdateTakesEffectAtFrameEnd) {
    GameObject* victim = scene().CreateGameObject("victim");
    auto* rec = victim->AddComponent<Recorder>();
    rec->log = &log;
    rec->tag = "v";
    auto* killer = scene().CreateGameObject("killer")->AddComponent<DestroysInUpdate>();
    killer->victim = victim;
    Ref<GameObject> ref(victim);

    Step();  // Start for both
    log.clear();
    Step();  // killer's Update destroys the victim
    EXPECT_TRUE(killer->victimSeenDuringFrame);
    EXPECT_FALSE(ref);
    // The victim got no Update after being doomed (it may have updated before the killer ran).
    EXPECT_EQ(Count(log, "v:OnDisable"), 1);
    EXPECT_EQ(Count(log, "v:OnDestroy"), 1);
    auto disable = std::find(log.begin(), log.end(), "v:OnDisable");
    auto destroy = std::find(log.begin(), log.end(), "v:OnDestroy");
    EXPECT_LT(disable, destroy);
}

class Spawner : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        Recorder::defaultTag = "mid";
        auto* r = gameObject()->scene()->CreateGameObject("child")->AddComponent<Recorder>();
        r->Note("Created");
    }
};

TEST_F(Lifetime, StartRunsOnceBeforeFirstUpdateAlsoForObjectsMadeMidFrame) {
    auto* r = scene().CreateGameObject("early")->AddComponent<Recorder>();
    r->log = &log;
    r->tag = "early";
    auto* sp = scene().CreateGameObject("spawner")->AddComponent<Spawner>();
    sp->log = &log;
    Step(3);

    EXPECT_EQ(Count(log, "early:Start"), 1);
    EXPECT_EQ(Count(log, "mid:Start"), 1);
    for (const char* who : {"early", "mid"}) {
        auto start = std::find(log.begin(), log.end(), std::string(who) + ":Start");
        auto update = std::find(log.begin(), log.end(), std::string(who) + ":Update");
        ASSERT_NE(update, log.end()) << who;
        EXPECT_LT(start, update) << who;
    }
    // Made during an Update: Awake and OnEnable at once, Start only on the next frame.
    std::vector<std::string> expected{"mid:Awake", "mid:OnEnable", "mid:Created"};
    auto it = std::find(log.begin(), log.end(), "mid:Awake");
    ASSERT_NE(it, log.end());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), it));
}

TEST_F(Lifetime, OnEnableOnDisablePairUnderParentSetActive) {
    GameObject* parent = scene().CreateGameObject("parent");
    GameObject* child = scene().CreateGameObject("child", parent->transform());
    Recorder::defaultTag = "c";
    auto* rc = child->AddComponent<Recorder>();
    GameObject* hidden = scene().CreateGameObject("hidden", child->transform());
    hidden->SetActive(false);
    Recorder::defaultTag = "h";
    hidden->AddComponent<Recorder>();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(false);  // no change, no calls
    parent->SetActive(true);
    parent->SetActive(false);
    rc->SetEnabled(false);     // disabled while inactive: nothing to call
    parent->SetActive(true);   // still disabled: no OnEnable
    rc->SetEnabled(true);

    EXPECT_EQ(Count(log, "c:OnEnable"), 3);
    EXPECT_EQ(Count(log, "c:OnDisable"), 2);
    EXPECT_EQ(Count(log, "c:Awake"), 1);
    // An object that was never active never woke.
    EXPECT_EQ(Count(log, "h:Awake"), 0);
    hidden->SetActive(true);
    EXPECT_EQ(Count(log, "h:Awake"), 1);
    EXPECT_EQ(Count(log, "h:OnEnable"), 1);
}

class TimedOwner : public Behaviour {
public:
    int ticks = 0;
    int invoked = 0;
    void Awake() override { RegisterInvokable("Ping", [this] { ++invoked; }); }
    Routine Count() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

TEST_F(Lifetime, RoutinesAndInvokeTimersDieWithTheirOwner) {
    GameObject* go = scene().CreateGameObject("owner");
    auto* owner = go->AddComponent<TimedOwner>();
    owner->StartRoutine(owner->Count());
    owner->InvokeRepeating("Ping", 0.1f, 0.1f);
    Step(30);
    EXPECT_GT(owner->ticks, 20);
    EXPECT_GE(owner->invoked, 3);
    EXPECT_TRUE(owner->IsInvoking("Ping"));
    EXPECT_EQ(engine.routines().Count(), 1u);

    // Disabling stops both, too.
    owner->SetEnabled(false);
    EXPECT_EQ(engine.routines().Count(), 0u);
    EXPECT_FALSE(owner->IsInvoking());
    owner->SetEnabled(true);
    owner->StartRoutine(owner->Count());
    owner->InvokeRepeating("Ping", 0.1f, 0.1f);
    Step(2);

    Destroy(go);
    Step();
    EXPECT_EQ(engine.routines().Count(), 0u);
    EXPECT_EQ(engine.timers().Count(), 0u);
    Step(30);  // nothing touches the freed owner (ASan would tell)
}

TEST_F(Lifetime, DelayedDestroyAndComponentDestroy) {
    GameObject* go = scene().CreateGameObject("a");
    auto* rec = go->AddComponent<Recorder>();
    Ref<Recorder> recRef(rec);
    Ref<GameObject> goRef(go);
    Destroy(rec);
    Step();
    EXPECT_FALSE(recRef);
    EXPECT_TRUE(goRef);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);

    Destroy(go, 0.5f);
    Step(20);
    EXPECT_TRUE(goRef);
    Step(20);
    EXPECT_FALSE(goRef);
}

// Leaves something behind on its way out: a component on its own object, a child
// under it, or (having stepped out from under its parent) a new object gathered under it.
class LeavesOnDestroy : public Behaviour {
public:
    enum class What { Component, Child, Regroup } what = What::Component;
    void OnDestroy() override {
        Recorder::defaultTag = "late";  // Awake and OnEnable run inside AddComponent
        Scene* s = gameObject()->scene();
        if (what == What::Component) {
            gameObject()->AddComponent<Recorder>();
        } else if (what == What::Child) {
            s->CreateGameObject("late", transform())->AddComponent<Recorder>();
        } else {
            transform()->SetParent(nullptr);
            GameObject* late = s->CreateGameObject("late");
            late->AddComponent<Recorder>();
            late->transform()->SetParent(transform());
        }
        Recorder::defaultTag = "r";
    }
};

TEST_F(Lifetime, WhatOnDestroyAddsToADyingObjectGoesWithIt) {
    using W = LeavesOnDestroy::What;
    for (W what : {W::Component, W::Child, W::Regroup}) {
        SCOPED_TRACE(static_cast<int>(what));
        log.clear();
        GameObject* parent = scene().CreateGameObject("parent");
        GameObject* go = scene().CreateGameObject("dying", parent->transform());
        go->AddComponent<LeavesOnDestroy>()->what = what;
        const size_t objects = scene().objects().size();
        const size_t behaviours = engine.behaviourCount();
        Destroy(parent);
        Step(2);  // the frames after must not meet anything half gone
        EXPECT_EQ(scene().objects().size(), objects - 2);
        EXPECT_EQ(engine.behaviourCount(), behaviours - 1);
        EXPECT_EQ(scene().Find("late"), nullptr);
        // Whatever woke up on the way out was switched off and destroyed like the rest.
        EXPECT_EQ(Count(log, "late:OnEnable"), Count(log, "late:OnDisable"));
        EXPECT_EQ(Count(log, "late:Awake"), Count(log, "late:OnDestroy"));
        EXPECT_EQ(Count(log, "late:OnDestroy"), 1);
        EXPECT_EQ(Count(log, "late:Update"), 0);
    }
}

// Many objects going at once: the lists leave holes that are compacted later, and
// neither the order of what is left nor any lookup may notice.
TEST_F(Lifetime, MassDestroyKeepsOrderAndLookupsOfWhatIsLeft) {
    std::vector<GameObject*> all;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = scene().CreateGameObject("o" + std::to_string(i));
        auto* r = go->AddComponent<Recorder>();
        r->tag = "o" + std::to_string(i);
        if (i % 3 == 0)
            scene().CreateGameObject("child", go->transform())->AddComponent<Recorder>()->tag = "c";
        all.push_back(go);
    }
    Step();
    const size_t behaviours = engine.behaviourCount();
    // Destroy all but every tenth, in two frames.
    for (int i = 0; i < 300; ++i)
        if (i % 10 != 0 && i < 150) Destroy(all[static_cast<size_t>(i)]);
    Step();
    for (int i = 150; i < 300; ++i)
        if (i % 10 != 0) Destroy(all[static_cast<size_t>(i)]);
    log.clear();
    Step();
    int destroyedChildren = 0;
    for (int i = 0; i < 300; ++i) destroyedChildren += i % 10 != 0 && i % 3 == 0;
    EXPECT_EQ(engine.behaviourCount(), behaviours - 270 - static_cast<size_t>(destroyedChildren));
    std::vector<std::string> roots;
    for (GameObject* go : scene().RootObjects()) roots.push_back(go->name());
    ASSERT_EQ(roots.size(), 30u);
    for (size_t k = 0; k < roots.size(); ++k) EXPECT_EQ(roots[k], "o" + std::to_string(k * 10));
    EXPECT_NE(scene().Find("o290"), nullptr);
    EXPECT_EQ(scene().Find("o291"), nullptr);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>().size(), 30u + 10u);
    // Updates still run in creation order.
    log.clear();
    Step();
    std::vector<std::string> updates;
    for (const std::string& e : log)
        if (e.ends_with(":Update") && e[0] == 'o') updates.push_back(e);
    ASSERT_EQ(updates.size(), 30u);
    for (size_t k = 0; k < updates.size(); ++k)
        EXPECT_EQ(updates[k], "o" + std::to_string(k * 10) + ":Update");
    // Sibling moves work on the compacted list.
    scene().Find("o290")->transform()->SetAsFirstSibling();
    EXPECT_EQ(scene().RootObjects().front()->name(), "o290");
    EXPECT_EQ(scene().objects().size(), 40u);
}

}  // namespace
}  // namespace tv::test
