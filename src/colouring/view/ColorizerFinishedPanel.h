#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class BigPanelsAnims;
class ColorizerSceneManager;
class GameObject;
class RawImage;
class RectTransform;
class UIPictureColorizer;

/// Shows a finished picture and colours it again gradually, in the order it was painted:
/// the view is moved into the panel's frame and fitted to it.
class ColorizerFinishedPanel : public Behaviour {
public:
    Ref<RectTransform> colorPictureParent;  ///< the frame; its own raw image is a placeholder
    Ref<GameObject> whiteBlockAllPanel;     ///< covers the frame until the view's images are in
    Ref<UIPictureColorizer> myColPicUI;
    Ref<ColorizerSceneManager> colorizerSceneManager;
    /// The panel's own opening animation (when it has one).
    Ref<BigPanelsAnims> panelAnim;
    bool makeFirstWhite = false;
    /// What the picture's frame shows around it (the panel's own ground).
    Color frameGround = Color::White();
    bool slowColoringCalled = false;

    void SetColorizerSceneManager(ColorizerSceneManager* manager);
    void SetColorPicture(UIPictureColorizer* colPicUI, bool makeFirstWhite);
    void DoSlowColoring();

protected:
    void Start() override;

private:
    bool registered_ = false;
};

}  // namespace tv
