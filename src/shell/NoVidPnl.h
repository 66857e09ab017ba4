#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "session/NoVideoPanel.h"

namespace tv {

class PanelAnimation;

/// The small panel that says no video was available, or that the video was skipped.
/// It opens and closes through its panel animation; whatever takes it away (its
/// button, the end of its closing, its scene) runs the close action. An opening
/// without an action keeps the one given before.
class NoVidPnl : public NoVideoPanel {
public:
    Ref<PanelAnimation> panelAnims;

    void Activate(std::function<void()> closeButtonAction) override;
    /// The panel's button: click, then the closing.
    void Close();
    bool isOpen() const { return open_; }

protected:
    void OnDisable() override;

private:
    std::function<void()> closeActionEvent_;
    bool open_ = false;
};

}  // namespace tv
