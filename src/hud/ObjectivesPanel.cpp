/*
 * Builds the English phrases for a stage's goal and progress from its target type and numbers. The
 * functions keep no state, and completion takes precedence over the numbers.
 */
#include "hud/ObjectivesPanel.h"

#include <charconv>
#include <cmath>

#include "colouring/Colorizer.h"

namespace tv {

std::string ObjectivesPanel::ShortNumber(float v) {
    char buf[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // whatever the locale. It writes no terminating zero, so the string is cut at r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::to_string(v);
}

// Fractions are dropped: 75.9 becomes 75, giving m = 1 and r = 15, hence "Survive 1 minute 15
// seconds". Whole minutes leave out the seconds part.
std::string ObjectivesPanel::SurviveText(float seconds) {
    const int s = static_cast<int>(std::floor(seconds));
    const int m = s / 60, r = s % 60;
    std::string out = "Survive ";
    if (s >= 60) out += std::to_string(m) + (s >= 120 ? " minutes " : " minute ");
    if (r > 0) out += std::to_string(r) + (r > 1 ? " seconds" : " second");
    return out;
}

std::string ObjectivesPanel::ProgressionText(GameTargetType type, const std::string& progression,
                                             const std::string& valueStr, bool done) {
    if (done) return "had been completed";
    switch (type) {
        case GameTargetType::Time:
            return progression + " of " + valueStr;
        case GameTargetType::Score:
            return progression + " of " + valueStr + " points";
        case GameTargetType::Distance:
            return progression + " of " + valueStr + " m.";
    }
    // Reached only by a value outside the three listed types.
    return {};
}

std::string ObjectivesPanel::GetTargetString(const ColorizerStage& stage) {
    if (stage.stagePassed) return "had been completed!";
    switch (stage.gameTargetType) {
        case GameTargetType::Distance:
            return "Fly " + ShortNumber(stage.gameTarget) + " meters";
        case GameTargetType::Score:
            return "Score " + ShortNumber(stage.gameTarget) + " points";
        case GameTargetType::Time:
            return SurviveText(stage.gameTarget);
    }
    return {};
}

}  // namespace tv
