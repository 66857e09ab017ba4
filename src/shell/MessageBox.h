#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class BigPanelsAnims;
class Text;

/// A pop-up message that shows a copy of itself on a canvas of its own and takes
/// both away once it has closed. Activate is called on the template object kept in
/// the scene (hidden); Ok is bound to the copy's button.
class MessageBox : public Behaviour {
public:
    /// Makes the canvas for one copy (an object holding a MessageBoxCanvas).
    Template msgBoxCanvasPref;
    /// Makes a copy of this message box.
    Template myPrefab;
    Ref<GameObject> msgBoxCanvas;
    Ref<MessageBox> myInst;
    Ref<Text> myText;
    Ref<BigPanelsAnims> myAnims;
    bool withDestruct = false;

    /// Shows a copy with this box's text, or with `text` when given.
    MessageBox* Activate();
    MessageBox* Activate(const std::string& text);
    void Ok();
    void DestroyMe();
    void SetCanvas(GameObject* canvas) { msgBoxCanvas = canvas; }
    void SetText(const std::string& text);
};

}  // namespace tv
