#pragma once
#include <memory>
#include <string>

namespace tv {

class Engine;
class Sprite;

/// The menus' generated art (sprites/ui/ of the asset generator): shapes the UI tints
/// and the icons, with the nine-slice borders the generator wrote into ui.json.
class UiArt {
public:
    explicit UiArt(Engine& engine);

    const std::shared_ptr<Sprite>& round() const { return round_; }
    const std::shared_ptr<Sprite>& roundOutline() const { return roundOutline_; }
    const std::shared_ptr<Sprite>& shadow() const { return shadow_; }
    /// The outside of round(): laid over a picture in its card's colour, it rounds the corners.
    const std::shared_ptr<Sprite>& corners() const { return corners_; }
    const std::shared_ptr<Sprite>& circle() const { return circle_; }
    const std::shared_ptr<Sprite>& ring() const { return ring_; }
    const std::shared_ptr<Sprite>& ringThin() const { return ringThin_; }
    const std::shared_ptr<Sprite>& glow() const { return glow_; }
    const std::shared_ptr<Sprite>& fade() const { return fade_; }
    /// "play", "gear", ...; null for "" (a button without an icon).
    std::shared_ptr<Sprite> Icon(const std::string& name) const;
    /// A generated sprite by its plain name ("background", "ball_cyan", ...).
    std::shared_ptr<Sprite> Named(const std::string& name) const;

    /// Corner radius of round() in texture pixels, and how far inside the shadow's
    /// texture the shadowed edge lies.
    float roundRadiusPx() const { return roundRadiusPx_; }
    float shadowInsetPx() const { return shadowInsetPx_; }

private:
    Engine& engine_;
    std::shared_ptr<Sprite> round_, roundOutline_, corners_, shadow_, circle_, ring_, ringThin_, glow_, fade_;
    float roundRadiusPx_ = 48;
    float shadowInsetPx_ = 44;
};

}  // namespace tv
