#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Animator;
class NotificationsPanel;
class Text;

/// One short notice: it plays its animation once when shown; the animation's last
/// event (Complete) hands over to the next notice of its panel and removes this one.
class Notification : public Behaviour {
public:
    Ref<Animator> myAnimator;
    Ref<Text> myHeader;
    Ref<Text> myText;
    Ref<NotificationsPanel> myNotificationPanel;
    Vec3 originalScale{1, 1, 1};

    void Show();
    /// Animation event at the end of the notice's animation.
    void Complete();
    void SetMyText(const std::string& text);
    void SetMyNotificationPanel(NotificationsPanel* panel);
    /// Puts the notice back at the scale it was made with (attaching may change it).
    void SetOriginalScale();
    const std::string& text() const { return text_; }

protected:
    void Awake() override;

private:
    void Bind();
    std::string text_;
    bool bound_ = false;
    bool completed_ = false;
};

}  // namespace tv
