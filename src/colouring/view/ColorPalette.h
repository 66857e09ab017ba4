#pragma once
#include <vector>

#include "colouring/view/ForPaletteColor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class Button;
class ColorizerSceneManager;
class GameObject;
class PaletteColor;
class Transform;
class UIPictureColorizer;

/// The palette of the colouring scene: one numbered swatch per colour that still has
/// unpainted areas, in colour order, in a strip the player can scroll. A collected
/// colour's swatch selects it; one not collected yet is shown disabled. A long press on
/// a swatch makes every unpainted area of its colour flash, to find them.
class ColorPalette : public Behaviour {
public:
    Template paletteColorPref;
    Ref<Transform> colorPalettePanel;
    std::vector<Ref<GameObject>> dummyPaletteColors;
    Ref<UIPictureColorizer> myUIPictureColorizer;
    std::vector<Ref<PaletteColor>> paletteColorButtons;
    Ref<ColorizerSceneManager> colorizerSceneManager;
    Ref<PaletteColor> lastSelectedPalleteColor;
    /// The row of swatches: the gap between two, the room at either end, and how long the
    /// others take to close up when one leaves.
    float buttonSpacing = 24;
    float sidePadding = 40;
    float closeUpSeconds = 0.25f;

    void SetPaletteColors(const std::vector<ForPaletteColor>& forPalettteColors, bool colorsPassed);
    bool ActiveColorsLeft() const { return ActiveColorsCount() > 0; }
    /// Swatches shown, disabled ones included.
    int ActiveColorsCount() const;
    /// Swatches shown whose colour is collected.
    int InteractableColorsCount() const;
    void DisableButtonWithIndex(int i);
    PaletteColor* GetPaletteColor(int i) const;
    std::vector<Button*> GetPaletteColorButtons() const;
    void SetUIPictureColorizer(UIPictureColorizer* view);
    void SelectLastPaletteColor(PaletteColor* pc);
    void DeselectLastPalletColor();
    /// A long press on a swatch.
    void LongPressed(PaletteColor* pc);
    /// Brings swatch i into the strip's visible part.
    void ScrollTo(int i);

protected:
    void Awake() override { SetWantsFrameCallbacks(false); }

private:
    /// Lines the shown swatches up in a row, centred when they do not fill the strip.
    void Arrange(bool animate);
};

}  // namespace tv
