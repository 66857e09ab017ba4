#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "session/LevelNotices.h"

namespace tv {

class Notification;

/// Short notices over the game, one after another: a new one waits until those before
/// it have played their animation.
class NotificationsPanel : public LevelNotices {
public:
    /// Makes one notice (an object holding a Notification); without it notices are only recorded.
    Template notificationsPrefab;
    /// The notices of other kinds (LevelNotices::kSaved, kProblem...), each with its own
    /// header and icon; a kind not here is made from notificationsPrefab.
    std::map<std::string, Template> kindPrefabs;
    /// The first is the one on screen.
    std::vector<Ref<Notification>> notifQueue;
    /// Every text asked for, in order (what the player was told in this scene).
    std::vector<std::string> shown;

    void CreateNotif(const std::string& text) override;
    void CreateNotif(const std::string& text, const std::string& kind) override;
    void Enque(Notification* n);
    void Deque(Notification* n);
    /// The notice on screen, or none.
    Notification* Current() const;
};

}  // namespace tv
