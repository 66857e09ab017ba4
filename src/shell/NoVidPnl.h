#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace tv {

/// The panel shown when a video was skipped or none was found: it opens its
/// object and runs the close action when Close is called.
class NoVidPnl : public Behaviour {
public:
    void Activate(std::function<void()> closeAction);
    void Close();
    bool isOpen() const { return open_; }

private:
    std::function<void()> closeAction_;
    bool open_ = false;
};

}  // namespace tv
