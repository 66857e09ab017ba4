#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "playfield/stars/StarGroupRandomColorer.h"

namespace tv {

class SpriteRenderer;

/// Authoring tool: colours a set's hazards from a weighted list, drawn as star groups draw.
class VIrusColorChanger : public Behaviour {
public:
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
    std::vector<ColorWithProb> colorPorbs;

    void Color(bool samePerc);
};

}  // namespace tv
