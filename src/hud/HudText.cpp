#include "hud/HudText.h"

#include "engine/core/GameObject.h"

namespace tv {

void HudText::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Push();
}

void HudText::Start() { Push(); }

void HudText::Push() {}

}  // namespace tv
