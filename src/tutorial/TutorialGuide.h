#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/DataLoader.h"

namespace tv {

/// The scripted part of the tutorial picture's first level, as data (the "guide" of
/// assets/tutorial/field.json): the six lines the player traces, in order, with what
/// each strip shows; the zone that starts the first step and the three the steps switch
/// on; the messages' words. World units from the start of the climb, like the field.
struct TutorialGuide {
    struct Line {
        Vec2 from, to;
        /// "drawLine", "goodJob", "obstacle" or "": the message the strip brings.
        std::string message;
        bool instantNextStep = true;
        bool goNextStepAfterDemoDraw = false;
        bool repeatAnim = true;
    };
    struct Zone {
        Vec2 pos;
        Vec2 size{1, 1};
    };
    struct Texts {
        std::string drawLine = "Trace the line with your finger";
        std::string goodJob = "Great! The ball bounces off your line";
        std::string obstacle = "Spikes hurt! Send the ball away";
        std::string playYourself = "Now draw your own lines!";
        std::string playButton = "Play";
    };
    Zone start, x2, x4, x5;
    std::vector<Line> lines;
    float timeToDraw = 1.5f;     ///< seconds of one pass of the hand
    float stripWidth = 1.6f;     ///< how far from the line a finger still traces it
    float lineThickness = 0.3f;  ///< of the solid line the ball meets
    Texts texts;

    static constexpr size_t kLines = 6;  // the steps trace six lines
    /// Whether there is a whole guide to play (six lines).
    bool present() const { return lines.size() >= kLines; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialGuide::Line, from, to, message, instantNextStep,
                                                goNextStepAfterDemoDraw, repeatAnim)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialGuide::Zone, pos, size)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialGuide::Texts, drawLine, goodJob, obstacle,
                                                playYourself, playButton)

}  // namespace tv
