/*
 * Drives coroutines by polling. Each co_await becomes a RoutineWait record that states what the
 * routine waits for, and the passes test that record and resume the routine once it is met.
 * Entries are found by id, and each sits in its own heap block, so pointers to them survive growth
 * of the list while a routine starts others. Stopping only marks an entry; Sweep later destroys
 * the frame, and it is held back during passes.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

namespace tv {

namespace {
// Absorbs rounding in the summed clock, so that a wait ending exactly on a frame does not slip to
// the next one.
constexpr double kTimeEpsilon = 1e-6;
}

// The deadline is absolute on the scaled clock: waiting 0.5 at time 10 stores 10.5, and a
// timeScale of 0 holds the routine.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(const WaitForSeconds& w) {
    return {this, {RoutineWait::Kind::Seconds, scheduler->time().time + w.seconds, 0, {}, 0}};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
    return {this, {RoutineWait::Kind::Realtime, scheduler->time().unscaledTime + w.seconds, 0, {}, 0}};
}
// Stores the current frame number. Ready asks for a greater one, so a wait begun in frame 7 cannot
// end before frame 8.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(const NextFrame&) {
    return {this, {RoutineWait::Kind::NextFrame, 0, scheduler->time().frameCount, {}, 0}};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(const EndOfFrame&) {
    return {this, {RoutineWait::Kind::EndOfFrame, 0, scheduler->time().frameCount, {}, 0}};
}
// The child runs to its own first suspension inside StartChild, before the parent's wait is built.
// A child that finishes at once is simply found done by Ready.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
    uint64_t id = scheduler->StartChild(std::move(child), *this);
    return {this, {RoutineWait::Kind::Child, 0, 0, {}, id}};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner) {
    if (!routine.Valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->handle = routine.Release();
    // Must be set before the first Resume, because await_transform reads the clock through it.
    e->handle.promise().scheduler = this;
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    // The id is copied before the routine runs: one that finishes at once is freed by the Sweep
    // below, and its handle then just reads as not running.
    RoutineHandle h{raw->id};
    Resume(*raw);
    if (passDepth_ == 0) Sweep();
    return h;
}

// Finds the parent's entry by the address of its promise. The child takes over the owner, so
// StopAllOwnedBy reaches both, and the parent id links them for Cancel.
uint64_t RoutineScheduler::StartChild(Routine routine, Routine::promise_type& parent) {
    ObjectId owner;
    uint64_t parentId = 0;
    for (auto& e : entries_)
        if (&e->handle.promise() == &parent) {
            owner = e->owner;
            parentId = e->id;
        }
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->parent = parentId;
    e->handle = routine.Release();
    e->handle.promise().scheduler = this;
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    Resume(*raw);
    return raw->id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

void RoutineScheduler::Resume(Entry& e) {
    if (e.cancelled || e.done) return;
    // Keeps Sweep from destroying the frame and the passes from entering it again while it
    // executes.
    e.running = true;
    e.handle.promise().wait = {};
    // Resumes nest when a routine starts another, so the outer routine is put back afterwards.
    Entry* outer = current_;
    current_ = &e;
    e.handle.resume();
    current_ = outer;
    e.running = false;
    if (e.handle.done()) e.done = true;
}

bool RoutineScheduler::Ready(Entry& e, bool endOfFrame) {
    const RoutineWait& w = e.handle.promise().wait;
    using K = RoutineWait::Kind;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
        case K::None: return true;
        // With until at 10.5, a clock of 10.4999995 already counts as reached.
        case K::Seconds: return time_.time + kTimeEpsilon >= w.until;
        case K::Realtime: return time_.unscaledTime + kTimeEpsilon >= w.until;
        case K::NextFrame: return time_.frameCount > w.frame;
        case K::EndOfFrame: return false;
        case K::Predicate: return !w.pred || w.pred();
        case K::Child: {
            // A child that was swept can no longer be found, which counts as finished.
            Entry* c = Find(w.child);
            return !c || c->done || c->cancelled;
        }
    }
    return true;
}

// Ids are looked up again for each step because a resumed routine may stop or start others. A
// parent stands before its child in the list, so when the child ends in this pass the parent
// resumes in a later one.
void RoutineScheduler::RunPass() {
    ++passDepth_;
    std::vector<uint64_t> ids;
    ids.reserve(entries_.size());
    for (auto& e : entries_) ids.push_back(e->id);
    for (uint64_t id : ids) {
        Entry* e = Find(id);
        if (!e || e->cancelled || e->done || e->running) continue;
        if (Ready(*e, false)) Resume(*e);
    }
    --passDepth_;
    if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::RunEndOfFramePass() {
    ++passDepth_;
    std::vector<uint64_t> ids;
    for (auto& e : entries_)
        if (e->handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame) ids.push_back(e->id);
    // Each id is taken once, so a routine that awaits EndOfFrame again stays put until the next
    // end-of-frame pass.
    for (uint64_t id : ids) {
        Entry* e = Find(id);
        if (!e || e->cancelled || e->done || e->running) continue;
        if (Ready(*e, true)) Resume(*e);
    }
    --passDepth_;
    if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::Cancel(Entry& e) {
    if (e.cancelled) return;
    // Set before the recursion, which would otherwise bounce between parent and child without end.
    // A parent id of 0 matches no entry, as ids start at 1.
    e.cancelled = true;
    // A routine waiting on this one goes too, and so does the one it waits on.
    for (auto& other : entries_) {
        if (other->parent == e.id) Cancel(*other);
        if (e.parent == other->id) Cancel(*other);
    }
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (Entry* e = Find(h.id)) Cancel(*e);
    // Outside a pass a routine can still be executing its first stretch from Start; current_ is
    // then set and the sweep is left for later.
    if (passDepth_ == 0 && !current_) Sweep();
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
    // Null marks routines without an owner; without this check they would all be cancelled
    // together.
    if (owner.IsNull()) return;
    for (auto& e : entries_)
        if (e->owner == owner) Cancel(*e);
    if (passDepth_ == 0 && !current_) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    Entry* e = Find(h.id);
    return e && !e->cancelled && !e->done;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += (!e->cancelled && !e->done) ? 1 : 0;
    return n;
}

void RoutineScheduler::Sweep() {
    // A coroutine frame is destroyed only when it is not executing.
    for (auto& e : entries_) {
        if ((e->cancelled || e->done) && !e->running && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    // A null handle marks the entries destroyed above. A running one keeps its handle and waits
    // for a later sweep.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->handle; });
}

}  // namespace tv
