#pragma once
#include <functional>

#include "session/NoVideoPanel.h"

namespace tv {

/// The panel shown when a video was skipped or none was found: it opens its
/// object and runs the close action when Close is called.
class NoVidPnl : public NoVideoPanel {
public:
    void Activate(std::function<void()> closeAction) override;
    void Close();
    bool isOpen() const { return open_; }

private:
    std::function<void()> closeAction_;
    bool open_ = false;
};

}  // namespace tv
