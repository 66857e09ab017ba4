#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "playfield/obstacles/InOutMethod.h"

namespace tv {

class PointSimple;
class Transform;

/// A group of points that, when something enters its trigger, each get a star and
/// fly into another shape; a star can be collected once its point has arrived.
class PointsInOut : public Behaviour {
public:
    std::vector<Ref<PointSimple>> pointSimples;
    std::vector<Ref<Transform>> otherShapePoints1;  // one per point
    Ref<Transform> gatherPoint;
    LerpBase lerpBase = LerpBase::Time;
    float moveTime = 1.5f;
    float speed = 4;
    Template starPref;
    float starMinAlfa = 0.3f, starMaxAlfa = 0.8f;
    int normalPointsCount = 0;
    Template pointSimplePref;
    Ref<Transform> baseContainer;
    InOutMethod prevMethod = InOutMethod::None;
    bool methodsRestricted = false;
    int finishedMoveCount = 0;
    bool statusInMove = false, gathered = false;

    void MovePoints();
    void StartMoveMethod(InOutMethod methodInd);
    void CreateStars();
    void SetOriginalPositions();
    void SetOtherShapePositions();
    void SetSwappedPositions();
    /// Authoring: replaces the points by normalPointsCount new ones at baseContainer's origin.
    void CreateBasePoints();

protected:
    void Start() override;
};

}  // namespace tv
