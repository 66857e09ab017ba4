#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace tv {

/// Call-by-name timers on scaled time (Behaviour::Invoke). Timers added during
/// a pass fire from the next pass on; cancelled ones are skipped.
class InvokeTimers {
public:
    explicit InvokeTimers(const Time& time) : time_(time) {}

    /// repeatRate <= 0: fire once.
    void Add(ObjectId owner, std::string name, float delay, float repeatRate, std::function<void()> fn);
    void Cancel(ObjectId owner, const std::string& name);
    void CancelAll(ObjectId owner);
    bool IsInvoking(ObjectId owner, const std::string& name) const;
    bool IsInvoking(ObjectId owner) const;
    void RunPass();
    size_t Count() const;

private:
    struct Timer {
        ObjectId owner;
        std::string name;
        double fireAt;
        float repeat;
        std::function<void()> fn;
        bool cancelled = false;
    };
    const Time& time_;
    std::vector<std::shared_ptr<Timer>> timers_;
    int depth_ = 0;
};

}  // namespace tv
