#include "shell/NoVidPnl.h"

#include "engine/core/GameObject.h"
#include "session/ISoundPlayer.h"

namespace tv {

void NoVidPnl::Activate(std::function<void()> closeAction) {
    closeAction_ = std::move(closeAction);
    open_ = true;
    gameObject()->SetActive(true);
}

void NoVidPnl::Close() {
    if (!open_) return;
    open_ = false;
    ISoundPlayer::Click(engine());
    auto fn = std::move(closeAction_);
    closeAction_ = nullptr;
    if (fn) fn();
}

}  // namespace tv
