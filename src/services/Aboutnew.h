#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class AudioClip;
class GameObject;
class Text;

/// The about page: a carousel of the publisher's other applications, a large banner each
/// with a strip of small icons under it, moved by swiping, and a download button that
/// opens the store page of the application in front. Applications appear one by one in
/// server order as their pictures arrive; one whose banner never comes (it failed or ran
/// out of time) is left out and the ones after it still appear.
class Aboutnew : public Behaviour {
public:
    static constexpr int kMaxApps = 50;

    // Scene values.
    Ref<GameObject> Panelbaner, Panelicon;  ///< where banner and icon elements are made
    Ref<GameObject> panel, panelicon;       ///< the banner row and the icon strip, moved by swipes
    Template element, elementicon;          ///< one banner / one icon element, each with a RawImage
    std::shared_ptr<AudioClip> scroll;
    Ref<GameObject> blackPanel;
    /// Shown once there is an application to download.
    Ref<GameObject> downloadButton;
    /// Says "loading" until the first application shows, or that there is nothing to show.
    Ref<Text> statusText;
    std::string loadingText = "Loading...";
    std::string emptyText = "Nothing to show right now.";
    /// Row movement per swipe, the follow rate of the rows and the front icon's scale.
    float bannerStep = 330, iconStep = 45;
    float followRate = 15;
    float frontIconScale = 1.2f;
    Vec2 finishpos{0, 0}, finishpos1{-15, 0};

    // State.
    std::array<Ref<GameObject>, kMaxApps> img;
    int count = 0;     ///< applications shown
    int number = 0;    ///< the next application of the list to show
    int poscount = 0;  ///< the one in front, among those shown
    float pos1 = 0, pos2 = 0;
    /// The list index of each shown application.
    std::vector<int> shownApps;

    void PressBack();
    void PessClose();
    void PressDownload();
    /// What a release at `x` after a press at `pos1` does (the swipe rule), applied.
    void Swipe(float pressX, float releaseX);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowArrived();
    void ShowApp(int index);
    void UpdateStatus();
    Vec2 bannerBase_, iconBase_;
};

}  // namespace tv
