#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace tv {

/// Owns running routines and resumes them at two points of the frame: the
/// routine pass after Update and the end-of-frame pass after rendering.
/// Passes walk a snapshot; routines started during a pass first resume on the
/// next one. A routine is cancelled when its owner is disabled or destroyed.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    /// Runs the routine to its first co_await. Owner may be null (never auto-cancelled).
    RoutineHandle Start(Routine routine, ObjectId owner);
    void Stop(RoutineHandle h);
    void StopAllOwnedBy(ObjectId owner);
    bool IsRunning(RoutineHandle h) const;
    size_t Count() const;

    void RunPass();          // after Update
    void RunEndOfFramePass();// after rendering

    const Time& time() const { return time_; }

private:
    friend struct Routine::promise_type;
    struct Entry {
        uint64_t id;
        ObjectId owner;
        Routine::Handle handle;
        uint64_t parent = 0;  // routine waiting for this one
        bool running = false;
        bool cancelled = false;
        bool done = false;
    };
    Entry* Find(uint64_t id) const;
    void Resume(Entry& e);
    bool Ready(Entry& e, bool endOfFrame);
    void Cancel(Entry& e);
    void Sweep();
    uint64_t StartChild(Routine routine, Routine::promise_type& parent);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
    Entry* current_ = nullptr;
};

}  // namespace tv
