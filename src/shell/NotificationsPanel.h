#pragma once
#include <string>
#include <vector>

#include "session/LevelNotices.h"

namespace tv {

/// Short messages over the game, kept in the order they were asked for.
class NotificationsPanel : public LevelNotices {
public:
    std::vector<std::string> shown;
    void CreateNotif(const std::string& text) override { shown.push_back(text); }
};

}  // namespace tv
