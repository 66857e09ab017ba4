#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class RectTransform;

/// Moves an element by `shift` while every one of `watched` is hidden, and back when one
/// shows: buttons close up into the room a hidden button leaves.
class ShiftWhenHidden : public Behaviour {
public:
    std::vector<Ref<GameObject>> watched;
    Ref<RectTransform> target;
    Vec2 shift{0, 0};

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Vec2 home_{};
    bool shifted_ = false;
};

}  // namespace tv
