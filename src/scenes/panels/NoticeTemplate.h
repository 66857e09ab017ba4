#pragma once
#include "engine/core/Scene.h"
#include "scenes/kit/UiTheme.h"
#include "scenes/panels/PanelsLayout.h"

namespace tv {

class NotificationsPanel;

/// Makes one notice (a Notification): a card that drops in and fades in, stays, and
/// fades away, raising Complete at the end. Made hidden, its animator off until shown.
Template NoticeTemplate(const UiTheme& theme, const NoticeLayout& layout);

/// Gives `panel` the layout's notices: the news and every other kind it describes.
void SetUpNotices(NotificationsPanel& panel, const UiTheme& theme, const NoticeLayout& layout);

}  // namespace tv
