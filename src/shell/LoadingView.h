#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class LoadingScript;
class RectTransform;
class Text;

/// What the loading scene shows while it waits: a bar that fills with the load's
/// progress (smoothly, never backwards), a ball that keeps bouncing and a label whose
/// dots run. Real time, so it moves whatever the game's time scale.
class LoadingView : public Behaviour {
public:
    Ref<LoadingScript> script;
    Ref<RectTransform> barFill;
    Ref<RectTransform> ball;
    Ref<Text> label;
    std::string text = "Loading";
    float fillRate = 9;       ///< how fast the bar catches up with the progress, per second
    float bounceHeight = 60;  ///< canvas units
    float bounceSeconds = 0.6f;
    float dotSeconds = 0.3f;

    /// The bar's fill as drawn, 0..1.
    float shown() const { return shown_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    float shown_ = 0;
    float clock_ = 0;
    float ballBaseY_ = 0;
};

}  // namespace tv
