#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

/// The trigger area around a drawn line: remembers the ball while it is inside,
/// so a line drawn over (or right against) the ball can be refused.
class LineSpriteDrawerCollider : public Behaviour {
public:
    std::vector<Ref<GameObject>> restrictedTriggerGOs;

    bool HoldsDot() const;
    /// Drops entries whose objects are gone (only once the list has grown past 10).
    void CleanList();
    void Clear() { restrictedTriggerGOs.clear(); }

protected:
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace tv
