/*
 * Copies the alpha and V settings held here to the listed stars, one kind of setting per call;
 * references to stars that no longer exist are skipped.
 */
#include "playfield/obstacles/StarsEditing.h"

#include "playfield/stars/Star.h"

namespace tv {

void StarsEditing::SetAllStarsAlpha() {
    for (const Ref<Star>& s : stars)
        if (Star* st = s.get()) st->SetAplhaToValue(specialAlpha);
}

void StarsEditing::SetMinMaxAlpha() {
    for (const Ref<Star>& s : stars)
        if (Star* st = s.get()) {
            st->minAlfa = minAlpha;
            st->maxAlfa = maxAlpha;
        }
}

void StarsEditing::SetMinMaxV() {
    for (const Ref<Star>& s : stars)
        if (Star* st = s.get()) st->SetMinMaxV(minV, maxV);
}

}  // namespace tv
