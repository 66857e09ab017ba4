#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hud/PowerResourcePrize.h"

namespace tv {

class Sprite;
class Text;
class UIImage;

/// The panel that tells the player what the wheel gave: "You won 3 slowdowns!".
class SpinPrizePnl : public Behaviour {
public:
    Ref<Text> myText;
    /// The prize's icon, when the panel shows one.
    Ref<UIImage> myIcon;
    std::map<ResourceType, std::shared_ptr<Sprite>> icons;
    /// Plays the panel's close animation and answers whether it started; empty or false:
    /// the panel is destroyed at once.
    std::function<bool()> playCloseAnimation;

    void Activate(const PowerResourcePrize& powerPrize);
    /// The panel's close button.
    void Deactivate();

    static std::string WonText(const PowerResourcePrize& prize) {
        return "You won " + prize.description + "!";
    }
};

}  // namespace tv
