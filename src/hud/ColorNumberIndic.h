#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class Colorizer;
class Text;

/// The counter of colours the player can paint with: it starts below the final count
/// by the colours about to fly in, and counts up as each one arrives (with a little
/// pop). Once every colour of the picture is in and shown, the full image replaces it.
class ColorNumberIndic : public Behaviour {
public:
    Ref<Text> myCounterText;
    Ref<GameObject> myCounterImg;  ///< the image behind the number
    Ref<GameObject> myFullImage;   ///< shown when all colours are in
    bool allColorsCollected = false;
    int totalColorizerColors = 0;
    int currentShownCount = 0;
    int availableColors = 0;
    bool setInstantNumber = false;
    /// The bump of one arrival: scale at its peak and its length in real seconds.
    float popScale = 1.25f;
    float popSeconds = 0.25f;

    /// Counts from a fresh copy of the play session's picture (or `myColorizer` when the
    /// session has none) with its saved state, less the `newlyCollectedsCount` about to arrive.
    void SetMe(const std::shared_ptr<Colorizer>& myColorizer, int newlyCollectedsCount);
    /// One indicator arrived.
    void IncrementCounter();
    void SetCounterText(int number);

protected:
    void Update() override;

private:
    void ShowCounter(bool on);
    float pop_ = -1;  // seconds into the current bump; < 0: none
};

}  // namespace tv
