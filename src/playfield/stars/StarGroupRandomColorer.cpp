/*
 * Colours a group of stars, by default through a weighted draw. ColorAllFromList sorts the entries
 * and builds their running sums, and PickEntry turns a random number into an index valid for both
 * vectors. Awake does this with equal weights, overwriting the stored probabilities. The other
 * colouring methods ignore the list.
 */
#include "playfield/stars/StarGroupRandomColorer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "playfield/stars/Star.h"

namespace tv {

void StarGroupRandomColorer::Awake() {
    ColorAllFromList(true);
}

void StarGroupRandomColorer::ColorAllFromList(bool sameProbs) {
    // An empty list leaves the stars in their own colours.
    if (colorPorbs.empty()) return;
    if (sameProbs)
        for (ColorWithProb& c : colorPorbs) c.probability = 1.0f / static_cast<float>(colorPorbs.size());
    // Sorting must come before the sums, because PickEntry's index is used on both vectors.
    std::stable_sort(
        colorPorbs.begin(), colorPorbs.end(),
        [](const ColorWithProb& a, const ColorWithProb& b) { return a.probability < b.probability; });
    percentages.clear();
    float sum = 0;
    for (const ColorWithProb& c : colorPorbs) percentages.push_back(sum += c.probability);
    for (const Ref<Star>& s : myStars)
        if (Star* star = s.get()) star->ColorToValue(colorPorbs[PickEntry(engine().random().Value())].color);
}

size_t StarGroupRandomColorer::PickEntry(float r) const {
    // Sums of 0.2, 0.5 and 1.0 with r = 0.4 pick entry 1.
    for (size_t i = 0; i < percentages.size(); ++i)
        if (percentages[i] >= r) return i;
    // Reached when r exceeds the last sum, through rounding or weights adding up to less than 1.
    return 0;
}

void StarGroupRandomColorer::ColorAllBlack() {
    for (const Ref<Star>& s : myStars)
        if (Star* star = s.get()) star->ColorBlack();
}

void StarGroupRandomColorer::ColorAllRandom() {
    for (const Ref<Star>& s : myStars)
        if (Star* star = s.get()) star->ColorRandom();
}

void StarGroupRandomColorer::ColorByHSVSet() {
    for (const Ref<Star>& s : myStars)
        if (Star* star = s.get())
            star->ColorByHSVSet(
                engine().random().ColorHSV(HMin, HMax, SMin, SMax, VMin, VMax, AlphaMin, AlphaMax));
}

}  // namespace tv
