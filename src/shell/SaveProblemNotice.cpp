#include "shell/SaveProblemNotice.h"

#include "engine/core/Engine.h"
#include "engine/io/SaveStatus.h"
#include "shell/NotificationsPanel.h"

namespace tv {

void SaveProblemNotice::Update() {
    NotificationsPanel* p = panel.get();
    SaveStatus* status = engine().Get<SaveStatus>();
    // Without a panel the notice waits for the next scene that has one.
    if (p && status && status->TakeNotice()) p->CreateNotif(kText, LevelNotices::kProblem);
}

}  // namespace tv
