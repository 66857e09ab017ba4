#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class UIImage;

/// The little celebration of a finished picture: sparkles in the picture's own colours
/// burst out from behind it, turn and fade, each a little later than the one before.
class FinishSparkles : public Behaviour {
public:
    std::vector<Ref<UIImage>> sparkles;
    std::vector<Color> colours;
    float radius = 520;
    float seconds = 1.4f;

    void Play();

protected:
    void OnEnable() override { Play(); }
};

}  // namespace tv
