#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace tv {

/// Short messages over the game, kept in the order they were asked for.
class NotificationsPanel : public Behaviour {
public:
    std::vector<std::string> shown;
    void CreateNotif(const std::string& text) { shown.push_back(text); }
};

}  // namespace tv
