#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "gallery/PictureNotices.h"

namespace tv {

class NotificationsPanel;

/// Tells the player, among the scene's other notices, what went wrong with a download.
class DownloadNotices : public PictureNotices {
public:
    Ref<NotificationsPanel> panel;

    void ShowNotice(const std::string& text) override;

protected:
    void Awake() override { SetWantsFrameCallbacks(false); }
};

}  // namespace tv
