/*
 * Works out how many colours the player can paint with and shows that number, raising it by one
 * with a short bump for each arrival. SetMe must come first, since it computes the totals that
 * IncrementCounter and SetCounterText compare against. Update only plays the bump.
 */
#include "hud/ColorNumberIndic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "colouring/Colorizer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "session/PlaySession.h"

namespace tv {

void ColorNumberIndic::ShowCounter(bool on) {
    if (Text* t = myCounterText.get()) t->gameObject()->SetActive(on);
    if (GameObject* g = myCounterImg.get()) g->SetActive(on);
}

void ColorNumberIndic::SetMe(const std::shared_ptr<Colorizer>& myColorizer, int newlyCollectedsCount) {
    PlaySession* ps = PlaySession::Instance.get();
    const std::shared_ptr<Colorizer>& source =
        ps && ps->currentColorizer ? ps->currentColorizer : myColorizer;
    if (!source) return;
    // The saved state is loaded into a copy, so the load does not act on the session's own object.
    Colorizer copy(*source);
    copy.LoadStateFromXml();
    availableColors =
        static_cast<int>(std::count_if(copy.colorInds.begin(), copy.colorInds.end(),
                                       [](const ColorIndex& c) { return c.done && !c.fullyUsed; }));
    totalColorizerColors = static_cast<int>(copy.colorInds.size());
    allColorsCollected =
        std::all_of(copy.colorInds.begin(), copy.colorInds.end(), [](const ColorIndex& c) { return c.done; });
    if (GameObject* full = myFullImage.get()) full->SetActive(false);
    ShowCounter(true);
    // With 5 colours available and 2 about to fly in, the count starts at 3 and two arrivals bring
    // it to 5.
    currentShownCount = availableColors - newlyCollectedsCount;
    if (Text* t = myCounterText.get()) t->SetText(std::to_string(currentShownCount));
    // A start of zero or less is hidden; the first IncrementCounter shows the counter again.
    if (currentShownCount <= 0 && !setInstantNumber) ShowCounter(false);
    if (setInstantNumber)
        if (Text* t = myCounterText.get()) t->SetText(std::to_string(availableColors));
    const bool allUsed = std::all_of(copy.colorInds.begin(), copy.colorInds.end(),
                                     [](const ColorIndex& c) { return c.fullyUsed; });
    if (allUsed) gameObject()->SetActive(false);
}

void ColorNumberIndic::IncrementCounter() {
    ShowCounter(true);
    currentShownCount = std::min(totalColorizerColors, currentShownCount + 1);
    SetCounterText(currentShownCount);
    pop_ = 0;
}

void ColorNumberIndic::SetCounterText(int number) {
    if (Text* t = myCounterText.get()) t->SetText(std::to_string(number));
    // Tests currentShownCount rather than number, so IncrementCounter has to update that field
    // before calling here.
    if (currentShownCount == availableColors && allColorsCollected) {
        ShowCounter(false);
        if (GameObject* full = myFullImage.get()) full->SetActive(true);
    }
}

void ColorNumberIndic::Update() {
    if (pop_ < 0) return;
    pop_ += time().unscaledDeltaTime;  // panels count while the game is frozen
    const float t = popSeconds > 0 ? std::min(1.0f, pop_ / popSeconds) : 1.0f;
    // The sine runs from 0 to 1 and back, so the scale is 1 at both ends and popScale at t = 0.5.
    const float s = 1 + (popScale - 1) * std::sin(t * 3.14159265f);
    transform()->SetLocalScale({s, s, 1});
    if (t >= 1) pop_ = -1;
}

}  // namespace tv
