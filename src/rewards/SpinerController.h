#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "hud/PowerResourcePrize.h"
#include "services/AdShowResult.h"

namespace tv {

class Button;
class GameObject;
class Text;
class Videos;

/// A wheel that is flung and coasts to a stop: it starts at 500 degrees a second, slows a
/// little more every physics step, and once slow enough stops over the sector drawn
/// before the spin, whose prize it then gives. A spin costs a stored free spin or a
/// rewarded video.
class SpinerController : public Behaviour {
public:
    static constexpr int kSectors = 10;

    // Scene values.
    Ref<GameObject> baraban;  ///< the wheel graphic
    std::vector<PowerResourcePrize> powerResPrizes;
    Ref<Button> vidSpinBtn;
    Ref<Button> freeSpinBtn;
    Ref<Text> freeSpinTxt;
    Template prizePanelPref;
    Ref<GameObject> prizePanelParent;
    Ref<Videos> videos;

    // State.
    std::array<int, kSectors> rotationstart{};
    std::array<int, kSectors> rotationfinish{};
    int finishNumber = 0;
    float speed = 500;
    float d = 0.01f;
    bool isrotation = false;
    bool stoping = false;
    bool spinPressed = false;  ///< a video is asked for and has not answered

    /// A new draw, full speed, the wheel back at 0, not turning.
    void Restart();
    /// The free spin button: spins on a stored free spin.
    void FreeSpin();
    /// The spin-for-a-video button.
    void VideoSpin();
    /// Back home.
    void Quit();
    /// The free spin button when a stored free spin is held, the video button otherwise.
    void CheckButtons();
    /// The wheel's z angle in 0..360.
    float WheelAngle() const;

protected:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void OnVideo(AdShowResult result);
    void GivePrize();
};

}  // namespace tv
