/*
 * Shows a text on a card and hides it again after a set time; until_ is negative while no hiding
 * is due.
 */
#include "colouring/view/ColorizerNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace tv {

void ColorizerNotice::ShowNotice(const std::string& text) {
    if (Text* t = label.get()) t->SetText(text);
    if (GameObject* c = card.get()) c->SetActive(true);
    // Unscaled time keeps running when the game is paused. A second notice restarts the wait.
    until_ = time().unscaledTime + seconds;
}

bool ColorizerNotice::shown() const {
    GameObject* c = card.get();
    return c && c->activeSelf();
}

void ColorizerNotice::Update() {
    if (until_ < 0 || time().unscaledTime < until_) return;
    until_ = -1;
    if (GameObject* c = card.get()) c->SetActive(false);
}

}  // namespace tv
