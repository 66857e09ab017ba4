#include "engine/core/InvokeTimers.h"

#include <algorithm>

namespace tv {

void InvokeTimers::Add(ObjectId owner, std::string name, float delay, float repeatRate, std::function<void()> fn) {
    auto t = std::make_shared<Timer>();
    t->owner = owner;
    t->name = std::move(name);
    t->fireAt = time_.time + std::max(0.0f, delay);
    t->repeat = repeatRate;
    t->fn = std::move(fn);
    timers_.push_back(std::move(t));
}

void InvokeTimers::Cancel(ObjectId owner, const std::string& name) {
    for (auto& t : timers_)
        if (t->owner == owner && t->name == name) t->cancelled = true;
}

void InvokeTimers::CancelAll(ObjectId owner) {
    for (auto& t : timers_)
        if (t->owner == owner) t->cancelled = true;
}

bool InvokeTimers::IsInvoking(ObjectId owner, const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](auto& t) { return !t->cancelled && t->owner == owner && t->name == name; });
}

bool InvokeTimers::IsInvoking(ObjectId owner) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](auto& t) { return !t->cancelled && t->owner == owner; });
}

size_t InvokeTimers::Count() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->cancelled; }));
}

void InvokeTimers::RunPass() {
    ++depth_;
    auto snapshot = timers_;
    for (auto& t : snapshot) {
        if (t->cancelled || time_.time + 1e-6 < t->fireAt) continue;
        if (t->owner.generation != 0) {
            Object* o = Object::Resolve(t->owner);
            if (!o || o->IsDestroyRequested()) {
                t->cancelled = true;
                continue;
            }
        }
        if (t->repeat > 0) {
            t->fireAt += t->repeat;
        } else {
            t->cancelled = true;
        }
        auto fn = t->fn;  // the callback may cancel or re-add its own timer
        fn();
    }
    --depth_;
    if (depth_ == 0) std::erase_if(timers_, [](auto& t) { return t->cancelled; });
}

}  // namespace tv
