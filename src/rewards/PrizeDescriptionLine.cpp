/*
 * Fills one row of a prize list; the text is written even when the row has no icon image.
 */
#include "rewards/PrizeDescriptionLine.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv {

void PrizeDescriptionLine::SetValues(int, const std::string& description, ResourceType resorceType) {
    if (Text* t = myDescriptionText.get()) t->SetText(description);
    UIImage* icon = myIconImage.get();
    if (!icon) return;
    std::shared_ptr<Sprite> sprite;
    switch (resorceType) {
        case ResourceType::Upgrade:
            sprite = upgradesIcon;
            break;
        case ResourceType::Slowdown:
            sprite = slowdownsIcon;
            break;
        case ResourceType::ExtraLine:
            sprite = extraLinesIcon;
            break;
        // These kinds leave the sprite null, which clears the icon and switches its object off; a
        // later call with a pictured kind switches it on again.
        default:
            break;
    }
    icon->SetSprite(sprite);
    icon->gameObject()->SetActive(sprite != nullptr);
}

}  // namespace tv
