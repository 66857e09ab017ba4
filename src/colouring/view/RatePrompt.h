#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class ColorizerPanelAnim;
class GameObject;

/// Asks the player to rate the game in the store: a small card with "Rate" and "Later".
/// Rating opens the store page (the share link setting).
class RatePrompt : public Behaviour {
public:
    Ref<GameObject> parentPanel;
    Ref<ColorizerPanelAnim> anim;
    std::string storeLink;

    void Show();
    void Hide();
    void Rate();
    bool shown() const;

protected:
    void Awake() override { SetWantsFrameCallbacks(false); }
};

}  // namespace tv
