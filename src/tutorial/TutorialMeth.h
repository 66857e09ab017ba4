#pragma once
#include <functional>

namespace tv {

/// One step of the in-game tutorial: the operation to run, after `delay` seconds, with
/// `actionTypeId`.
struct TutorialMeth {
    std::function<void(int)> StepMethod;
    float delay = 0;
    int actionTypeId = 0;
};

}  // namespace tv
