/*
 * Forwards the level's analytics calls to the static functions of MyAnalytics, which build and
 * record the events.
 */
#include "services/GameAnalytics.h"

#include "services/MyAnalytics.h"

namespace tv {

void GameAnalytics::Attribution(Engine& engine, const std::string& name, const std::string& scene) {
    MyAnalytics::AppsFlyerMethod(engine, name, scene);
}

void GameAnalytics::Progression(Engine& engine, ProgressionStatus status, const std::string& p1,
                                const std::string& p2, std::optional<int> score) {
    // Converted by number, so the two enums must agree on their codes.
    const auto s = static_cast<GAProgStatWrapping>(static_cast<int>(status));
    // An absent score is not the same as 0: a score of 0 is still sent.
    if (score)
        MyAnalytics::GaAnProg(engine, s, p1, p2, {}, *score);
    else
        MyAnalytics::GaAnProg(engine, s, p1, p2);
}

void GameAnalytics::Design(Engine& engine, const std::string& name) {
    MyAnalytics::GaAnDesignE(engine, name);
}

}  // namespace tv
