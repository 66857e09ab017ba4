#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "gallery/PictureNotices.h"

namespace tv {

class GameObject;
class Text;

/// A short notice over the colouring scene (a download that did not work out): its card
/// shows the text for a few seconds, then goes.
class ColorizerNotice : public PictureNotices {
public:
    Ref<GameObject> card;
    Ref<Text> label;
    float seconds = 3;

    void ShowNotice(const std::string& text) override;
    bool shown() const;

protected:
    void Update() override;

private:
    double until_ = -1;
};

}  // namespace tv
