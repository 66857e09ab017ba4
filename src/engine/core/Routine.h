#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace tv {

class RoutineScheduler;

/// Things a routine can wait for. Each one is used as `co_await WaitForSeconds(1);`.
struct WaitForSeconds {  // scaled game time
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {  // real time, ignores the time scale
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};   // resume on the next frame's routine pass
struct EndOfFrame {};  // resume after rendering, this frame
struct WaitUntil {     // resume on the first pass where pred() is true
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
};
struct WaitWhile {  // resume on the first pass where pred() is false
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
};

/// Anything with `bool IsDone() const` (a web request, a scene load) can be awaited
/// through a shared_ptr, which keeps it alive while the routine waits.
template <class T>
concept DoneAwaitable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, NextFrame, EndOfFrame, Predicate, Child };
    Kind kind = Kind::None;
    double until = 0;          // Seconds / Realtime
    uint64_t frame = 0;        // NextFrame: the frame it was asked on
    std::function<bool()> pred;
    uint64_t child = 0;        // Child: routine id
};

/// A coroutine that the scheduler drives. Write a member function returning
/// Routine and start it with Behaviour::StartRoutine. It runs at once up to its
/// first co_await, then resumes on later frames.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Awaitables are taken by reference and copied, never moved from: GCC 12 has
        // destroyed moved-from co_await temporaries twice.
        struct Awaiter {
            promise_type* p;
            RoutineWait w;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { p->wait = w; }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(const WaitForSeconds& w);
        Awaiter await_transform(const WaitForSecondsRealtime& w);
        Awaiter await_transform(const NextFrame&);
        Awaiter await_transform(const EndOfFrame&);
        Awaiter await_transform(const WaitUntil& w) { return {this, {RoutineWait::Kind::Predicate, 0, 0, w.pred, 0}}; }
        Awaiter await_transform(const WaitWhile& w) {
            auto pred = [f = w.pred] { return !f(); };
            return {this, {RoutineWait::Kind::Predicate, 0, 0, std::move(pred), 0}};
        }
        /// Run a nested routine and resume when it has finished.
        Awaiter await_transform(Routine&& child);
        template <DoneAwaitable T>
        Awaiter await_transform(const std::shared_ptr<T>& op) {
            auto pred = [op] { return !op || op->IsDone(); };
            return {this, {RoutineWait::Kind::Predicate, 0, 0, std::move(pred), 0}};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

/// Id of a started routine, for StopRoutine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace tv
