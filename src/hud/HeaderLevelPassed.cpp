/*
 * Chooses the header's wording by running Colorizer's all-done check on the given list; without a
 * text reference nothing happens.
 */
#include "hud/HeaderLevelPassed.h"

#include "colouring/Colorizer.h"
#include "engine/ui/Text.h"

namespace tv {

void HeaderLevelPassed::SetMe(const std::vector<ColorIndex>& ciList) {
    if (Text* t = myText.get())
        t->SetText(Colorizer::CheckAllDoneInCIList(ciList) ? passedWithAllColors : passedWithoutAllColrs);
}

}  // namespace tv
