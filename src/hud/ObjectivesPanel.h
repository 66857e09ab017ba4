#pragma once
#include <cstdint>
#include <string>

namespace tv {

struct ColorizerStage;
enum class GameTargetType : int32_t;

/// Texts of the objectives panel.
struct ObjectivesPanel {
    /// What the stage asks for: "Fly 100 meters", "Score 40 points", "Survive 1 minute 15 seconds",
    /// or "had been completed!" once the stage is passed.
    static std::string GetTargetString(const ColorizerStage& stage);
    /// The shortest decimal form of a target (100, 12.5).
    static std::string ShortNumber(float v);
    /// "Survive " with minutes and seconds, as the objective of a time stage.
    static std::string SurviveText(float seconds);
    /// Progress towards a target: "12 of 60 m.", "3 of 40 points", "00:12 of 01:00", or
    /// "had been completed" once done.
    static std::string ProgressionText(GameTargetType type, const std::string& progression,
                                       const std::string& valueStr, bool done);
    /// "2 of 5": collected colours out of the list.
    static std::string ColorProgressionText(int collected, int total) {
        return std::to_string(collected) + " of " + std::to_string(total);
    }
};

}  // namespace tv
