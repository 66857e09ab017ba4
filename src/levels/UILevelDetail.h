#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class Colorizer;
class GameObject;
class Text;
class UIStageList;

/// The older level panel's detail view of one picture: the picture's colouring view and
/// the list of its stages with their colours.
class UILevelDetail : public Behaviour {
public:
    /// The view shown, or none; named after its picture.
    Ref<GameObject> uiPictureColorizer;
    Ref<UIStageList> uiStageList;
    std::shared_ptr<const Colorizer> myColorizer;
    /// Where the view is made, and the view made for a picture without a view template of
    /// its own (it carries a LevelPictureView).
    Ref<GameObject> viewParent;
    Template fallbackView;
    /// Shows the picture's name, when there is one.
    Ref<Text> titleText;

    void OpenTheLevel(std::shared_ptr<const Colorizer> colorizer);
    void CloseButton();
};

}  // namespace tv
