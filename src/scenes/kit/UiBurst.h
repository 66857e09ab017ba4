#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Sprite;
class UIImage;

/// A burst of sparks for the UI: `count` sparks fly out from the element's centre, spin a
/// little, shrink and fade within `seconds` of real time. It plays when it is enabled.
/// The sparks are spread by their number, not by the game's random numbers, so a burst
/// never shifts the game's random sequence.
class UiBurst : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    std::vector<Color> colours{Color::White()};
    int count = 14;
    float radius = 220;  ///< canvas units the farthest spark travels
    float size = 56;
    float seconds = 0.9f;

    void Play();
    bool playing() const { return playing_; }

protected:
    void OnEnable() override { Play(); }
    void Update() override;

private:
    struct Spark {
        Ref<UIImage> image;
        Vec2 direction;
        float distance = 0;
        float scale = 1;
    };
    std::vector<Spark> sparks_;
    double start_ = 0;
    bool playing_ = false;
};

}  // namespace tv
