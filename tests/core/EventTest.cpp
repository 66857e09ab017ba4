/*
 * Checks what an Event does when its listeners change while it is emitting, and when a connection,
 * a listener's owner or the event itself goes away first. Listeners count their calls in locals or
 * fields, and the tests compare those counts across repeated emits. Where an owner dies, Step()
 * ends the frame, which frees objects that Destroy has only flagged.
 */
#include "CoreFixture.h"
#include "engine/core/Event.h"

namespace tv::test {
namespace {

using Events = CoreFixture;

TEST_F(Events, ListenerUnsubscribesItselfDuringEmit) {
    Event<int> ev;
    int a = 0, b = 0;
    // Declared before Subscribe so the lambda can capture it by reference; by the time Emit runs
    // it holds the real connection.
    Connection ca;
    ca = ev.Subscribe([&](int v) {
        a += v;
        ca.Disconnect();
    });
    Connection cb = ev.Subscribe([&](int v) { b += v; });
    ev.Emit(1);
    ev.Emit(10);
    EXPECT_EQ(a, 1);
    // b hears both emits, 1 + 10 = 11, while a stays at 1; removing a listener mid-emit must not
    // skip the one after it.
    EXPECT_EQ(b, 11);
    EXPECT_EQ(ev.ListenerCount(), 1u);
}

TEST_F(Events, ListenerAddedDuringEmitRunsFromTheNextEmit) {
    Event<> ev;
    int late = 0;
    Connection inner;
    Connection outer = ev.Subscribe([&] {
        // The Connected check stops the second emit from subscribing another listener, so late
        // ends at 1.
        if (!inner.Connected()) inner = ev.Subscribe([&] { ++late; });
    });
    ev.Emit();
    EXPECT_EQ(late, 0);
    ev.Emit();
    EXPECT_EQ(late, 1);
}

class Listener : public Behaviour {
public:
    int calls = 0;
    Connection conn;
};

TEST_F(Events, ListenerDestroyingAnotherListenersOwnerDuringEmit) {
    Event<> ev;
    auto* first = scene().CreateGameObject("first")->AddComponent<Listener>();
    auto* second = scene().CreateGameObject("second")->AddComponent<Listener>();
    // Whichever runs first destroys the other; the doomed one must not be called.
    Ref<Listener> a(first), b(second);
    first->conn = ev.Subscribe(first, [a, b] {
        ++a->calls;
        if (b && b->calls == 0) Destroy(b->gameObject());
    });
    second->conn = ev.Subscribe(second, [a, b] {
        ++b->calls;
        if (a && a->calls == 0) Destroy(a->gameObject());
    });
    ev.Emit();
    // Both raw pointers are still readable here, because Destroy frees nothing before the frame
    // ends.
    EXPECT_EQ(first->calls + second->calls, 1);
    Step();  // the doomed one is freed; its connection member disconnected itself
    ASSERT_TRUE(static_cast<bool>(a) != static_cast<bool>(b));
    Listener* survivor = a ? a.get() : b.get();
    ev.Emit();
    EXPECT_EQ(ev.ListenerCount(), 1u);
    // One call from each emit, 1 + 1 = 2.
    EXPECT_EQ(survivor->calls, 2) << "the survivor is still called";
}

TEST_F(Events, ConnectionOutlivesEventAndScopedConnectionDisconnects) {
    Connection keep;
    {
        Event<> ev;
        int n = 0;
        {
            // Leaving the inner block destroys this connection, so the second emit leaves n at 1.
            Connection scoped = ev.Subscribe([&] { ++n; });
            ev.Emit();
        }
        ev.Emit();
        EXPECT_EQ(n, 1);
        keep = ev.Subscribe([] {});
    }
    keep.Disconnect();  // event already gone: must be harmless
    EXPECT_FALSE(keep.Connected());
}

TEST_F(Events, OwnedListenerIsDroppedWhenOwnerDies) {
    Event<int> ev;
    int calls = 0;
    GameObject* go = scene().CreateGameObject("owner");
    ev.Listen(go, [&](int) { ++calls; });
    ev.Emit(0);
    Destroy(go);
    ev.Emit(0);  // doomed: skipped already
    Step();
    ev.Emit(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.ListenerCount(), 0u);
}

}  // namespace
}  // namespace tv::test
