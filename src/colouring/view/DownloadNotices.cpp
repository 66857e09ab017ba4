/*
 * Forwards a download's message to the panel as a problem, or drops it without one.
 */
#include "colouring/view/DownloadNotices.h"

#include "shell/NotificationsPanel.h"

namespace tv {

void DownloadNotices::ShowNotice(const std::string& text) {
    if (NotificationsPanel* p = panel.get()) p->CreateNotif(text, LevelNotices::kProblem);
}

}  // namespace tv
