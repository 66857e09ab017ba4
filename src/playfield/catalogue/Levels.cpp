#include "playfield/catalogue/Levels.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace tv {

namespace {

std::string IndexList(const std::vector<size_t>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
    return s + ";";
}

}  // namespace

void Levels::Start() {
    if (!difficultyLevels.empty()) difficultyLevels.front().GetObSetsPercentagesRanges();
}

std::string Levels::CheckDuplicates() const {
    std::vector<size_t> dup;
    for (size_t i = 0; i < difficultyLevels.size(); ++i) {
        std::set<EObstacleType> seen;
        for (const DifficultyPercentage& p : difficultyLevels[i].obstacleTypesPercentages)
            if (!seen.insert(p.ObstacleType).second) {
                dup.push_back(i);
                break;
            }
    }
    const std::string msg =
        dup.empty() ? "There are no duplicates" : "Duplicates found in difficulty levels: " + IndexList(dup);
    Log::Info(msg);
    return msg;
}

std::string Levels::CheckSums() const {
    std::vector<size_t> less, more;
    for (size_t i = 0; i < difficultyLevels.size(); ++i) {
        float sum = 0;
        for (const DifficultyPercentage& p : difficultyLevels[i].obstacleTypesPercentages)
            sum += p.percentage;
        if (sum < 100)
            less.push_back(i);
        else if (sum > 100)
            more.push_back(i);
    }
    std::string msg;
    if (less.empty() && more.empty()) {
        msg = "Percentage sum is ok in all elements";
        Log::Info(msg);
        return msg;
    }
    if (!less.empty()) {
        msg += "Percentage sum is less in levels: " + IndexList(less);
        Log::Info("Percentage sum is less in levels: " + IndexList(less));
    }
    if (!more.empty()) {
        msg +=
            (msg.empty() ? "" : "\n") + std::string("Percentage sum is more in levels: ") + IndexList(more);
        Log::Info("Percentage sum is more in levels: " + IndexList(more));
    }
    return msg;
}

std::optional<LevelsContainer> Levels::LoadFromFile(const std::filesystem::path& file) {
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j["difficultyLevels"].is_array()) {
        Log::Error("difficulty levels unreadable: " + file.string());
        return std::nullopt;
    }
    LevelsContainer out;
    for (const nlohmann::json& l : j["difficultyLevels"]) {
        if (!l.is_object()) continue;
        Level level;
        level.minDistance = l.value("minDistance", level.minDistance);
        level.percentageOfGood = l.value("percentageOfGood", level.percentageOfGood);
        if (l.contains("obstacleTypesPercentages") && l["obstacleTypesPercentages"].is_array())
            for (const nlohmann::json& p : l["obstacleTypesPercentages"]) {
                std::optional<EObstacleType> t =
                    p.is_object() ? ParseObstacleType(p.value("type", "")) : std::nullopt;
                if (!t) {
                    Log::Error("difficulty level with an unknown set type: " + p.dump());
                    return std::nullopt;
                }
                level.obstacleTypesPercentages.push_back({*t, p.value("percentage", 0.0f)});
            }
        out.difficultyLevels.push_back(std::move(level));
    }
    return out;
}

}  // namespace tv
