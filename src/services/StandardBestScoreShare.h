#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Text;

/// The best score on the best-score share panel, refreshed whenever the label shows.
class StandardBestScoreShare : public Behaviour {
public:
    Ref<Text> myText;
    void Set();

protected:
    void OnEnable() override { Set(); }
};

}  // namespace tv
