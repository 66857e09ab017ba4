#include "session/GameSceneTuning.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "colouring/Colorizer.h"
#include "engine/core/Log.h"

namespace tv {

namespace {
using nlohmann::json;

void Read(const json& j, const char* key, float& v) {
    if (j.contains(key) && j[key].is_number()) v = j[key].get<float>();
}
void Read(const json& j, const char* key, int& v) {
    if (j.contains(key) && j[key].is_number()) v = j[key].get<int>();
}
void Read(const json& j, const char* key, bool& v) {
    if (j.contains(key) && j[key].is_boolean()) v = j[key].get<bool>();
}
bool ToColor(const json& a, Color& c) {
    if (!a.is_array() || a.size() < 3) return false;
    for (const auto& x : a)
        if (!x.is_number()) return false;
    c = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a.size() > 3 ? a[3].get<float>() : 1.0f};
    return true;
}
void Read(const json& j, const char* key, Color& v) {
    if (j.contains(key)) ToColor(j[key], v);
}
void Read(const json& j, const char* key, Vec2& v) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 2) return;
    const json& a = j[key];
    if (a[0].is_number() && a[1].is_number()) v = {a[0].get<float>(), a[1].get<float>()};
}
const json& Section(const json& j, const char* key) {
    static const json empty = json::object();
    return j.contains(key) && j[key].is_object() ? j[key] : empty;
}
}  // namespace

std::vector<std::shared_ptr<Colorizer>> GameSceneTuning::MakePictures() const {
    std::vector<std::shared_ptr<Colorizer>> out;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& pic = pictures[i];
        auto c = std::make_shared<Colorizer>();
        c->name = pic.name;
        c->myIndex = static_cast<int>(i);
        for (int k = 0; k < pic.colors; ++k) {
            ColorIndex ci;
            ci.index = k;
            ci.color = Color::FromHSV(static_cast<float>(k) / static_cast<float>(std::max(1, pic.colors)), 0.7f, 1);
            c->colorIndexes.push_back(ci);
        }
        for (const Picture::Stage& st : pic.stages) {
            ColorizerStage s;
            s.gameTargetType = st.type;
            s.gameTarget = st.target;
            for (int k = 0; k < pic.colors; ++k) s.colorIndexes.push_back(k);
            c->stages.push_back(s);
        }
        out.push_back(std::move(c));
    }
    return out;
}

GameSceneTuning GameSceneTuning::Load(const std::filesystem::path& file, bool* ok) {
    GameSceneTuning t;
    t.ball.sprites = {"ball_red", "ball_orange", "ball_yellow", "ball_green", "ball_cyan", "ball_white"};
    t.ball.colors = {{1, 0.24f, 0.26f, 1},   {1, 0.55f, 0.16f, 1}, {1, 0.88f, 0.22f, 1},
                     {0.35f, 1, 0.45f, 1},   {0.25f, 0.88f, 1, 1}, {0.9f, 0.95f, 1, 1}};
    t.pictures = {{"Tutorial", {{GameTargetType::Distance, 30}}, 2},
                  {"Sunrise", {{GameTargetType::Distance, 60}, {GameTargetType::Time, 45}}, 4}};
    if (ok) *ok = false;
    std::ifstream in(file);
    if (!in) {
        Log::Warning("game scene tuning not found, using defaults: " + file.string());
        return t;
    }
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("game scene tuning unreadable, using defaults: " + file.string());
        return t;
    }
    const json& cam = Section(j, "camera");
    Read(cam, "orthographicSize", t.camera.orthographicSize);
    Read(cam, "dotCamStandardYDelta", t.camera.dotCamStandardYDelta);
    Read(cam, "background", t.camera.background);

    const json& b = Section(j, "ball");
    Read(b, "velocity", t.ball.velocity);
    Read(b, "startY", t.ball.startY);
    Read(b, "stepToColor", t.ball.stepToColor);
    Read(b, "maxHealth", t.ball.maxHealth);
    Read(b, "pixelsPerUnit", t.ball.pixelsPerUnit);
    Read(b, "hitInvinsibilityTimeout", t.ball.hitInvinsibilityTimeout);
    Read(b, "gameOverDelay", t.ball.gameOverDelay);
    Read(b, "trailTime", t.ball.trailTime);
    Read(b, "trailStartWidth", t.ball.trailStartWidth);
    Read(b, "hitParticles", t.ball.hitParticles);
    if (b.contains("sprites") && b["sprites"].is_array()) {
        std::vector<std::string> names;
        for (const auto& s : b["sprites"])
            if (s.is_string()) names.push_back(s.get<std::string>());
        if (!names.empty()) t.ball.sprites = names;
    }
    if (b.contains("colors") && b["colors"].is_array()) {
        std::vector<Color> colors;
        for (const auto& c : b["colors"]) {
            Color col;
            if (ToColor(c, col)) colors.push_back(col);
        }
        if (!colors.empty()) t.ball.colors = colors;
    }

    const json& d = Section(j, "drawer");
    if (d.contains("lineDrawMode") && d["lineDrawMode"].is_string()) t.drawer.oneOne = d["lineDrawMode"] == "OneOne";
    Read(d, "baseScale", t.drawer.baseScale);
    Read(d, "lineThickness", t.drawer.lineThickness);
    Read(d, "minAllowedLineLength", t.drawer.minAllowedLineLength);
    Read(d, "triggerMargin", t.drawer.triggerMargin);
    Read(d, "restrictAngle", t.drawer.restrictAngle);
    Read(d, "autoCreateClone", t.drawer.autoCreateClone);
    Read(d, "baseColor", t.drawer.baseColor);
    Read(d, "tooSmallColor", t.drawer.tooSmallColor);
    Read(d, "dashPixelsPerUnit", t.drawer.dashPixelsPerUnit);
    Read(d, "dashSliceBorderPx", t.drawer.dashSliceBorderPx);

    const json& g = Section(j, "ghosts");
    Read(g, "poolSize", t.ghosts.poolSize);
    Read(g, "commonTimeToFade", t.ghosts.commonTimeToFade);
    const json& p = Section(j, "protection");
    Read(p, "lineThickness", t.protection.lineThickness);
    Read(p, "fadeTime", t.protection.fadeTime);
    Read(p, "color", t.protection.color);
    const json& tm = Section(j, "time");
    Read(tm, "slowedTimeScale", t.time.slowedTimeScale);
    Read(tm, "slowdownTimeAmount", t.time.slowdownTimeAmount);
    Read(tm, "debugSlowTimeScale", t.time.debugSlowTimeScale);
    const json& sp = Section(j, "speed");
    Read(sp, "dotSpeedMaxL1", t.speed.dotSpeedMaxL1);
    Read(sp, "camSpeedMaxPercL1", t.speed.camSpeedMaxPercL1);
    Read(sp, "L1DistLength", t.speed.L1DistLength);
    const json& a = Section(j, "autoplay");
    Read(a, "dropFraction", t.autoplay.dropFraction);
    Read(a, "lineHalfLength", t.autoplay.lineHalfLength);
    Read(a, "lineBelow", t.autoplay.lineBelow);
    Read(a, "dragFrames", t.autoplay.dragFrames);
    Read(a, "replayDelay", t.autoplay.replayDelay);
    Read(a, "retryAfter", t.autoplay.retryAfter);

    if (j.contains("pictures") && j["pictures"].is_array()) {
        std::vector<Picture> pics;
        for (const auto& pj : j["pictures"]) {
            if (!pj.is_object()) continue;
            Picture pic;
            pic.name = pj.value("name", "Picture" + std::to_string(pics.size()));
            Read(pj, "colors", pic.colors);
            if (pj.contains("stages") && pj["stages"].is_array())
                for (const auto& sj : pj["stages"]) {
                    if (!sj.is_object()) continue;
                    Picture::Stage s;
                    const std::string type = sj.value("type", "Distance");
                    s.type = type == "Score" ? GameTargetType::Score
                             : type == "Time" ? GameTargetType::Time
                                              : GameTargetType::Distance;
                    Read(sj, "target", s.target);
                    pic.stages.push_back(s);
                }
            if (!pic.stages.empty()) pics.push_back(std::move(pic));
        }
        if (!pics.empty()) t.pictures = std::move(pics);
    }
    if (ok) *ok = true;
    return t;
}

}  // namespace tv
