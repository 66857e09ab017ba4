#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "session/LevelNotices.h"

namespace tv {

class ColorizerNotice;

/// What sharing and saving the finished picture tell the player ("Saved to ...", "This
/// picture can't be saved right now."), shown on one of the colouring scene's own toasts.
class ColorizerShareNotice : public LevelNotices {
public:
    Ref<ColorizerNotice> notice;
    /// Every text asked for, in order.
    std::vector<std::string> shown;

    void CreateNotif(const std::string& text) override;
};

}  // namespace tv
