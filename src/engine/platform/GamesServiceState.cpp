/*
 * Holds sign-in, best scores and achievements, and turns them into JSON text and back. Report can
 * only raise a board's stored score, while FromJson fills a fresh state and gives up on the first
 * missing or mistyped entry.
 */
#include "engine/platform/GamesServiceState.h"

#include <nlohmann/json.hpp>

namespace tv {
using nlohmann::json;

bool GamesServiceState::Report(const std::string& board, std::int64_t score) {
    // try_emplace leaves an existing entry untouched: with 120 stored, 90 and 120 return false and
    // 150 replaces it.
    auto [it, inserted] = best.try_emplace(board, score);
    if (inserted) return true;
    if (score <= it->second) return false;
    it->second = score;
    return true;
}

std::optional<std::int64_t> GamesServiceState::Best(const std::string& board) const {
    const auto it = best.find(board);
    if (it == best.end()) return std::nullopt;
    return it->second;
}

std::string GamesServiceState::ToJson() const {
    const json j = {{"signedIn", signedIn}, {"leaderboards", best}, {"achievements", achievements}};
    // The replace handler turns invalid UTF-8 in names into U+FFFD instead of throwing.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<GamesServiceState> GamesServiceState::FromJson(std::string_view text) {
    try {
        const json j = json::parse(text);
        GamesServiceState s;
        s.signedIn = j.at("signedIn").get<bool>();
        for (const auto& [board, v] : j.at("leaderboards").items()) {
            // Without this check, get would silently cut a fraction such as 1.5 to 1.
            if (!v.is_number_integer()) return std::nullopt;
            s.best[board] = v.get<std::int64_t>();
        }
        s.achievements = j.at("achievements").get<std::set<std::string>>();
        return s;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace tv
