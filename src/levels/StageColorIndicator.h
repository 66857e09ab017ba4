#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Sprite;
class UIImage;

/// A small colour dot of the older level grid's stage entries: the finished sprite once the
/// colour entry `index` is collected, the not-finished one before, tinted in the colour.
class StageColorIndicator : public Behaviour {
public:
    int index = 0;
    Ref<UIImage> myImage;
    std::shared_ptr<Sprite> finishedSprite, notFinishedSprite;

    void SetFinished(Color color);
    void SetNotFinished(Color color);
    bool finished() const { return finished_; }

private:
    bool finished_ = false;
};

}  // namespace tv
