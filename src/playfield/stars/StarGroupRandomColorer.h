#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Star;

/// A colour and how likely a star is to get it.
struct ColorWithProb {
    Color color = Color::White();
    float probability = 1;
};

/// Gives every star of a group one colour from a list when the group wakes.
class StarGroupRandomColorer : public Behaviour {
public:
    std::vector<Ref<Star>> myStars;
    std::vector<ColorWithProb> colorPorbs;
    std::vector<float> percentages;  // running sums of the sorted probabilities
    float HMin = 0, HMax = 1, SMin = 0.7f, SMax = 0.9f, VMin = 0.8f, VMax = 1, AlphaMin = 1, AlphaMax = 1;

    /// sameProbs makes every colour equally likely first. An empty list colours nothing.
    void ColorAllFromList(bool sameProbs);
    void ColorAllBlack();
    void ColorAllRandom();
    void ColorByHSVSet();
    /// The entry a uniform draw r in [0, 1] picks from the running sums (entry 0 if none).
    size_t PickEntry(float r) const;

protected:
    void Awake() override;
};

}  // namespace tv
