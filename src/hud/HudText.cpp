/*
 * Stores the line and forwards changes to the text component; Start pushes again, covering text
 * set earlier.
 */
#include "hud/HudText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tv {

void HudText::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Push();
}

void HudText::Start() { Push(); }

void HudText::Push() {
    if (Text* t = GetComponent<Text>()) t->SetText(text_);
}

}  // namespace tv
