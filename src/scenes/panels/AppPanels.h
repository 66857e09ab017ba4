#pragma once
#include "scenes/panels/PanelsLayout.h"

namespace tv {

class Engine;
class MessageBox;
class RatePanel;
class Transform;
class UiKit;
class Videos;

/// Makes the app's one rewarded-video host among the objects that survive scene loads,
/// with its two notices (no video, video skipped) on a canvas of their own above the
/// game's (assets/ui/app_panels.json). Call once at start; an existing host is returned.
Videos* CreateVideos(Engine& engine);

/// A message box template kept hidden under `parent`: Activate shows a copy on a canvas
/// of its own, which goes with its canvas once closed.
MessageBox* BuildMessageBox(UiKit& kit, Transform* parent, const DialogLayout& layout,
                            const UiPopupMotion& motion);

/// The rate-the-game panel under `parent`, hidden; Show brings it in.
RatePanel* BuildRatePanel(UiKit& kit, Transform* parent, const DialogLayout& layout,
                          const UiPopupMotion& motion);

}  // namespace tv
