#pragma once
#include <memory>
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"
#include "colouring/view/ColPicImageLoader.h"
#include "colouring/view/ForPaletteColor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class ColliderFieldCol;
class ColorArea;
class ColorPalette;
class ColorizerSceneManager;
class Colorizer;
class ColPicUITextures;
class NameTag;
class RectTransform;
class StateFileQueue;
struct PictureViewTemplate;

/// The picture the player paints: areas (one image and number each) under plain images
/// (outline, decorations), bound to the picture's working copy and to the palette.
///
/// It prepares the palette's data, highlights the areas of the chosen colour, paints an
/// area a tap picks when the colour allows it, finishes colours and the picture, replays
/// earlier painting as a gradual colouring, zooms with two fingers, loads its images
/// from the picture's texture archive, and keeps which areas are painted (the area file)
/// and in which order (the order file).
///
/// Painting is saved as it happens: at the end of the frame of every paint the area file,
/// the order file and the picture's state are handed to a background writer (atomic
/// writes), so neither a crash nor a kill loses a paint that reached the disk, and a tap
/// never waits for the disk.
class UIPictureColorizer : public Behaviour {
public:
    UIPictureColorizer();
    ~UIPictureColorizer() override;

    // Template values.
    std::string name;
    Ref<RectTransform> myRectTransform;
    std::vector<Ref<ColorArea>> colorAreas;
    std::vector<Ref<NameTag>> simpleAreas;
    Ref<NameTag> myOutlineTag;
    Ref<ColliderFieldCol> myColliderField;
    Vec3 maxScale{3.5f, 3.5f, 1};
    Vec3 minScale{1, 1, 1};
    bool slowColoringAllowed = false;
    /// The view's data as it was built (atlas pages, where each area's image lies on them).
    std::shared_ptr<const PictureViewTemplate> viewTemplate;

    // Run-time values.
    std::shared_ptr<Colorizer> myColorizer;
    Ref<ColorPalette> colorPalette;
    Ref<ColorizerSceneManager> colorizerSceneManager;
    std::vector<ForPaletteColor> forPaletteColors;
    int currentFPCIndex = 0;
    int currentCIIndex = 0;
    Color taggedColor{0.82f, 0.84f, 0.9f, 1};
    Color taggedTextColor{0.2f, 0.22f, 0.3f, 1};
    Color normalTextColor{0.55f, 0.56f, 0.6f, 1};
    std::vector<Ref<ColorArea>> taggedColorAreas;
    int caManuallyColoredCount = 0;
    std::vector<Ref<ColorArea>> toColorNormalCAList;
    std::vector<int> colorizedIdsOrder;
    /// After every paint; true when that paint finished its colour.
    Event<bool> OnAreaManuallyColored;
    Event<> OnTexturesAssigned;
    bool slowColoringRunning = false;
    bool zoomingAllowed = true;
    std::string platformPostfix = "Andr";
    float zoomMult = 0;
    Vec3 zoomedVector;
    int fingerCount = 0;

    void SetColorizer(std::shared_ptr<Colorizer> colorizer) { myColorizer = std::move(colorizer); }
    void SetColorPalette(ColorPalette* palette);
    void SetColorizerSceneManager(ColorizerSceneManager* sceneManager);

    /// Prepares the areas and the palette's data (unpainted areas per colour).
    void CheckColorCountInitial();
    /// Selects palette entry i (-1: none): its unpainted areas light up and take taps.
    void SetCurrentFPCIndex(int i);
    /// The paint rules for a tap on an area of colour `ciIndex`; `ci` gets the colour on yes.
    bool ColorAreaPressed(int ciIndex, ColorIndex& ci);
    int FindUnusedFPCIndex() const;
    int FPCIndexofCI(int ciIndex) const;
    void SetColorizerFinished();

    void StartGradualColoring(bool makeWhiteAtFirst);
    void StopGradualColoring();
    void AddToColorizedOrderList(int id) { colorizedIdsOrder.push_back(id); }

    void LoadStateFromXml();
    /// Queues the area file (written in the background, atomically).
    void SaveToXML();
    void LoadColorizeOrderXML();
    void SaveColorizerOrderXML();
    void ClearColorizerOrderXML();
    /// The picture's state, through the same writer as the view's files, so they land in order.
    void SavePictureState();
    /// The picture's state, the area file and the order file, queued.
    void SaveAll();
    /// Waits until every queued save is on disk (before the scene goes, on losing focus).
    void FlushSaves();
    /// Saves queued and not yet on disk (tests).
    size_t PendingSaves() const;

    /// The images from the picture's texture archive; without force, a picture not yet
    /// downloaded asks the scene for its download panel instead.
    void LoadImagesABCaller(bool force);
    void LoadImagesABCaller2();
    /// The images that ship with the game (the tutorial picture), from its resource folder.
    void LoadBuiltInImages();
    void AssignImages(bool force);
    void DownloadCallback(bool success);

    void InitColliderField();
    void DestroyColliderField();
    void SetMinScale(Vec3 scale);
    void SetTaggedColors(Color taggedArea, Color taggedText, Color normalText);
    void DisableZooming() { zoomingAllowed = false; }
    void SubscribeToOnManuallyColored(const Object* owner, std::function<void(bool)> handler);
    void UnsubscribeFromOnManuallyColored(const Object* owner);

    // Authoring commands.
    void SetColorAreaIDs();
    void MakeAllCAsUndone();
    void MakeTextBlack();

    /// The unpainted area of the selected colour nearest to `local` (view units from the
    /// view's centre); null when none.
    ColorArea* NearestUnpaintedOfSelected(Vec2 local) const;
    /// The area of a tap (from its image's hit test or the collider field), with the paint
    /// rules; true when it painted.
    bool AreaTapped(ColorArea& area);
    /// Some area's colour is still on its way (a paint, a highlight, the replay).
    bool Animating() const;
    /// Makes `areas` flash `times` times in `flash` after `delay` seconds (a hint, a long
    /// press on a swatch); each returns to how it looks at rest. Painted ones are left alone.
    void Flash(const std::vector<ColorArea*>& areas, Color flash, int times, float delay);
    /// How an area looks at rest: its colour when painted, the highlight when its colour is
    /// the selected one, white otherwise.
    Color RestingColor(const ColorArea& area) const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

private:
    Routine GradualColoring();
    Routine LoadImagesRoutine(bool builtIn);
    Routine FlashRoutine(std::vector<Ref<ColorArea>> areas, Color flash, int times, float delay);
    void EndFlash();
    void AssignDecoded(std::vector<ColPicImageLoader::Decoded> decoded, bool builtIn);
    ColorArea* Area(size_t k) const;
    void ReconcileFinishedColours();

    std::unique_ptr<StateFileQueue> saves_;
    std::unique_ptr<ColPicImageLoader> loader_;
    RoutineHandle gradual_;
    RoutineHandle flash_;
    std::vector<Ref<ColorArea>> flashing_;
    bool areaFileUnreadable_ = false;
    bool orderFileUnreadable_ = false;
    bool finishPending_ = false;
    bool savesDue_ = false;
    bool finished_ = false;
    std::vector<Connection> areaTaps_;
    std::vector<std::pair<ObjectId, Connection>> paintListeners_;
};

}  // namespace tv
