#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hud/ResourceType.h"

namespace tv {

class Sprite;
class Text;
class UIImage;

/// One line of a prize list: an icon and a description.
class PrizeDescriptionLine : public Behaviour {
public:
    Ref<UIImage> myIconImage;
    Ref<Text> myDescriptionText;
    std::shared_ptr<Sprite> extraLinesIcon, slowdownsIcon, upgradesIcon;

    /// The text shows `description`; the icon is that of upgrades, slowdowns or extra
    /// lines, and hidden for the other kinds.
    void SetValues(int count, const std::string& description, ResourceType resorceType);
};

}  // namespace tv
