/*
 * Loads the shared UI sprites once, at construction, and keeps them as members, while icons and
 * other named sprites are looked up through Resources on each call. The metadata in ui.json is
 * read first, because the nine-slice borders it holds are passed into the sprite loads that
 * follow. Without a Resources service the constructor stops early and the sprites stay null, so
 * callers must cope with a null sprite.
 */
#include "scenes/kit/UiArt.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Resources.h"
#include "scenes/kit/SceneData.h"

namespace tv {

namespace {
// What the generator wrote about its shapes.
struct Slice {
    float border = 0;
    float radiusPx = 48;
    float insetPx = 44;
};
// A key absent from the JSON takes its value from a default-built Slice, not from Meta's
// initialisers: a "round" object without "border" gets 0, while a file without "round" keeps 50.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Slice, border, radiusPx, insetPx)
struct Meta {
    Slice round{50, 48, 0};
    Slice round_outline{50, 48, 0};
    Slice corners{50, 48, 0};
    Slice shadow{88, 48, 44};
    std::vector<std::string> icons{"play"};
    int iconSizePx = 96;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Meta, round, round_outline, corners, shadow, icons, iconSizePx)

SpriteBorder Even(float b) {
    return {b, b, b, b};
}
}  // namespace

UiArt::UiArt(Engine& engine) : engine_(engine) {
    Meta meta;
    if (Paths* paths = engine.Get<Paths>())
        SceneData::Load(paths->GeneratedDir() / "sprites" / "ui" / "ui.json", meta);
    // Copied before the Resources check, so radius and inset are valid even when no sprite can be
    // loaded.
    roundRadiusPx_ = meta.round.radiusPx;
    shadowInsetPx_ = meta.shadow.insetPx;
    Resources* res = engine.Get<Resources>();
    if (!res) return;
    round_ = res->LoadSprite("ui/round", 100, {0.5f, 0.5f}, Even(meta.round.border));
    roundOutline_ = res->LoadSprite("ui/round_outline", 100, {0.5f, 0.5f}, Even(meta.round_outline.border));
    corners_ = res->LoadSprite("ui/corners", 100, {0.5f, 0.5f}, Even(meta.corners.border));
    shadow_ = res->LoadSprite("ui/shadow", 100, {0.5f, 0.5f}, Even(meta.shadow.border));
    circle_ = res->LoadSprite("ui/circle");
    ring_ = res->LoadSprite("ui/ring");
    ringThin_ = res->LoadSprite("ui/ring_thin");
    glow_ = res->LoadSprite("ui/glow");
    fade_ = res->LoadSprite("ui/fade");
}

std::shared_ptr<Sprite> UiArt::Icon(const std::string& name) const {
    if (name.empty()) return nullptr;
    Resources* res = engine_.Get<Resources>();
    return res ? res->LoadSprite("ui/icon_" + name) : nullptr;
}

std::shared_ptr<Sprite> UiArt::Named(const std::string& name) const {
    Resources* res = engine_.Get<Resources>();
    return res && !name.empty() ? res->LoadSprite(name) : nullptr;
}

}  // namespace tv
