/*
 * Gives each live renderer a colour drawn by weight, comparing one random roll with the running
 * sums of the probabilities.
 */
#include "playfield/obstacles/VIrusColorChanger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace tv {

void VIrusColorChanger::Color(bool samePerc) {
    if (colorPorbs.empty()) return;
    if (samePerc)
        for (ColorWithProb& c : colorPorbs) c.probability = 1.0f / static_cast<float>(colorPorbs.size());
    std::stable_sort(
        colorPorbs.begin(), colorPorbs.end(),
        [](const ColorWithProb& a, const ColorWithProb& b) { return a.probability < b.probability; });
    std::vector<float> sums;
    float sum = 0;
    // Weights 0.2, 0.3 and 0.5 give sums 0.2, 0.5 and 1, so a roll of 0.4 picks the second colour.
    for (const ColorWithProb& c : colorPorbs) sums.push_back(sum += c.probability);
    for (const Ref<SpriteRenderer>& r : spriteRenderers) {
        SpriteRenderer* sr = r.get();
        if (!sr) continue;
        const float roll = engine().random().Value();
        // Stays at the first entry, the one with the lowest weight, if the roll is above the last
        // sum.
        size_t pick = 0;
        for (size_t i = 0; i < sums.size(); ++i)
            if (sums[i] >= roll) {
                pick = i;
                break;
            }
        sr->SetColor(colorPorbs[pick].color);
    }
}

}  // namespace tv
