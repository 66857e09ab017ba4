#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tv {

/// What a games service remembers, shared by the desktop service and the fake.
struct GamesServiceState {
    bool signedIn = false;
    std::map<std::string, std::int64_t> best;
    std::set<std::string> achievements;

    /// True when this score is now the board's best (first score, or higher).
    bool Report(const std::string& board, std::int64_t score);
    std::optional<std::int64_t> Best(const std::string& board) const;

    /// {"signedIn":true,"leaderboards":{"best":120},"achievements":["achFly50"]}
    std::string ToJson() const;
    /// Nothing when the text is not a valid state.
    static std::optional<GamesServiceState> FromJson(std::string_view text);
};

}  // namespace tv
