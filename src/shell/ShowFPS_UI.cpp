#include "shell/ShowFPS_UI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace tv {

std::string ShowFPS_UI::Format(float fps) {
    const float ms = 1000.0f / std::max(fps, 0.00001f);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1fms\n%.0f FPS", static_cast<double>(ms), static_cast<double>(fps));
    return buf;
}

void ShowFPS_UI::Update() {
    const double now = engine().time().unscaledTime;
    // The first frame only starts the count: its time went by before this display was here.
    if (!counting_) {
        counting_ = true;
        since_ = now;
        frames = 0;
        return;
    }
    ++frames;
    const double elapsed = now - since_;
    if (elapsed <= updateInterval) return;
    const float fps = static_cast<float>(frames / elapsed);
    lastInterval = static_cast<float>(elapsed);
    if (Text* t = fpsText.get()) t->SetText(Format(fps));
    frames = 0;
    since_ = now;
}

}  // namespace tv
