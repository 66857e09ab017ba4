#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "session/LevelHighlight.h"

namespace tv {

class Button;
class CanvasGroup;
class RectTransform;
class Text;

/// The small tutorials' overlay: the screen darkens, a short message shows on a plate,
/// and the control to press is lifted above the dark, lit by a soft spot, pointed at by
/// the hand and (after a moment) pulsing. Pressing it, or one of the other listed
/// buttons, closes the overlay, puts everything back where it was and runs the
/// follow-up action. Every wait is on real time: the game behind may be frozen.
class TutorialUIHighlight : public LevelHighlight {
public:
    using HighlightMessageType = LevelHighlight::HighlightMessageType;

    /// True when the whole of the object's rectangle is on the screen: a hint waits for
    /// what it points at to be in view.
    static bool WhollyOnScreen(const Engine& engine, GameObject* go);

    // Scene parts. The labels sit on their plates (either may be absent).
    Ref<Text> upgradeLbl, defaultLbl;
    Ref<GameObject> upgradePlate, defaultPlate;
    Ref<GameObject> backgroundPnl;
    Ref<Button> buttonHigh;
    Ref<GameObject> highObject;
    std::vector<Ref<GameObject>> otherHighObjects;
    std::vector<Ref<Button>> otherButtons;
    /// Where lifted objects go: above the background, below the plates and the hand.
    Ref<RectTransform> liftLayer;
    /// The soft light behind the lifted control, and the pointing hand (both optional).
    Ref<RectTransform> spot;
    Ref<RectTransform> hand;
    /// Fade the overlay's own parts in (not the lifted controls, which are already seen).
    std::vector<Ref<CanvasGroup>> fadeGroups;

    float delayForHighButtonAnim = 0.6f;
    bool dontAnimateButton = false;
    bool soundOnActivation = false;
    std::function<void(int)> specialAction;
    bool dontDeactivate = false;

    // Look (scene values).
    float fadeSeconds = 0.25f;
    float spotScale = 1.6f;   ///< the spot's size over the lifted control's larger side
    float labelGap = 60;      ///< canvas units between the control and its message
    float handGap = 10;       ///< from the control's edge to the fingertip
    float screenMargin = 30;  ///< the message keeps this far from the screen's sides
    float handBob = 26;       ///< how far the hand travels towards the control and back
    float handBobSeconds = 0.9f;
    /// Places the message plate above the control when it is in the lower part of the
    /// screen and below it otherwise, and the hand on the side facing the screen's middle.
    bool placeAroundControl = true;

    void Activate(HighlightMessageType messageType, float delayBakcground, bool dontAnimateButton) override;
    void Deactivate() override;
    void SetHighButton(Button* button) override;
    void SetOtherButtons(const std::vector<Button*>& buttons);
    void SetHighObject(GameObject* object) override;
    void SetSpecialAction(std::function<void(int)> action) override { specialAction = std::move(action); }
    void SetText(const std::string& text) override;
    void SetDontDeactivate() override { dontDeactivate = true; }
    void SetSoundOnActivation() { soundOnActivation = true; }
    void SetCorrectLabel(HighlightMessageType messageType);

    /// The background, the message and the lifted control are up (after the delay).
    bool shown() const { return shown_; }
    /// The highlighted button is held back until its pulse starts.
    bool buttonLocked() const { return locked_; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    /// Where a lifted object came from, to put it back as it was.
    struct Lifted {
        Ref<GameObject> object;
        Ref<GameObject> parent;
        /// Keeps the lifted control's place in its parent's layout while it is up.
        Ref<GameObject> placeholder;
        int sibling = 0;
        bool rect = false;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vec3 localScale;
        float localRotation = 0;
    };
    Routine ShowAfter(float delay);
    void Lift(GameObject* object);
    void PutBack();
    void ListenForPresses();
    void Place();
    void HideParts();
    void Unlock();

    HighlightMessageType type_ = HighlightMessageType::Default;
    std::vector<Lifted> lifted_;
    std::vector<Connection> presses_;
    RoutineHandle showRoutine_;
    bool shown_ = false;
    bool locked_ = false;
    float clock_ = 0;
    Vec2 handDir_{0, 1};  // towards the control
    Vec2 handRest_;
};

}  // namespace tv
