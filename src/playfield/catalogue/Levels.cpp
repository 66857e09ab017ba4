/*
 * Loads the difficulty levels from JSON and checks lists of them for mistakes. LoadFromFile reads
 * the file and hands the result to Parse, which reports each problem, leaves out what cannot be
 * used and returns the rest in file order. Fallback supplies a single playable level instead. The
 * two Check methods only report on the levels already held and change nothing.
 */
#include "playfield/catalogue/Levels.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace tv {

namespace {

// Indexes 0 and 2 give "0, 2;".
std::string IndexList(const std::vector<size_t>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
    return s + ";";
}

}  // namespace

void Levels::Start() {
    // Prepares the first level's running sums early, so a copy taken afterwards carries them
    // along; other levels build theirs on first use.
    if (!difficultyLevels.empty()) difficultyLevels.front().GetObSetsPercentagesRanges();
}

std::string Levels::CheckDuplicates() const {
    std::vector<size_t> dup;
    for (size_t i = 0; i < difficultyLevels.size(); ++i) {
        std::set<EObstacleType> seen;
        for (const DifficultyPercentage& p : difficultyLevels[i].obstacleTypesPercentages)
            if (!seen.insert(p.ObstacleType).second) {
                // The set of seen types starts afresh for each level, and leaving at the first
                // repeat lists a level once however many repeats it has.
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
        // The comparison is exact, with no tolerance: 60 and 30 put the level in less, 60 and 50
        // in more, and a fractional sum a hair off 100 is reported too.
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
    DataLoader::Report r("difficulty levels " + file.filename().string());
    std::optional<nlohmann::json> j = DataLoader::ReadJson(file, r);
    // Empty only when the JSON could not be read. A readable file without a usable level still
    // returns a container, with an empty list, so a caller has to test both.
    if (!j) return std::nullopt;
    return Parse(*j, r);
}

LevelsContainer Levels::Parse(const nlohmann::json& j, DataLoader::Report& r) {
    LevelsContainer out;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "difficultyLevels") r.Skip(it.key(), "unknown key");
    // Indexing a const json with a missing key is not allowed, hence the contains test. The null
    // value used instead fails the array check below.
    const nlohmann::json& list = j.contains("difficultyLevels") ? j["difficultyLevels"] : nlohmann::json();
    if (!list.is_array()) {
        r.Fail("difficultyLevels is not a list");
        return out;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "difficultyLevels[" + std::to_string(i) + "]";
        const nlohmann::json& l = list[i];
        if (!l.is_object()) {
            r.Skip(at, "not an object");
            continue;
        }
        for (auto it = l.begin(); it != l.end(); ++it)
            if (it.key() != "minDistance" && it.key() != "percentageOfGood" &&
                it.key() != "obstacleTypesPercentages")
                r.Skip(at + "." + it.key(), "unknown key");
        Level level;
        level.minDistance =
            DataLoader::Number(l, "minDistance", r, at, 0, 100000).value_or(level.minDistance);
        level.percentageOfGood =
            DataLoader::Number(l, "percentageOfGood", r, at, 0, 100).value_or(level.percentageOfGood);
        const nlohmann::json& types =
            l.contains("obstacleTypesPercentages") ? l["obstacleTypesPercentages"] : nlohmann::json();
        // The loop below is then skipped and the level is dropped further down for having no
        // types.
        if (!types.is_array()) r.Skip(at + ".obstacleTypesPercentages", "not a list");
        for (size_t k = 0; types.is_array() && k < types.size(); ++k) {
            const std::string pat = at + ".obstacleTypesPercentages[" + std::to_string(k) + "]";
            const nlohmann::json& p = types[k];
            const std::optional<std::string> name = DataLoader::String(p, "type", r, pat);
            const std::optional<EObstacleType> type = name ? ParseObstacleType(*name) : std::nullopt;
            const std::optional<float> pct = DataLoader::Number(p, "percentage", r, pat, 0, 100);
            // Both fields are read before this test, so an entry with two mistakes has both looked
            // at in one load.
            if (!type || !pct) {
                r.Skip(pat, "needs a known type and a percentage");
                continue;
            }
            const bool twice =
                std::any_of(level.obstacleTypesPercentages.begin(), level.obstacleTypesPercentages.end(),
                            [&](const DifficultyPercentage& d) { return d.ObstacleType == *type; });
            // The first listing stays. One entry per type matters to the generator, which avoids a
            // second constellation in a row by moving to a different entry and expects a different
            // type there.
            if (twice) {
                r.Skip(pat, std::string(ObstacleTypeName(*type)) + " is listed twice in this level");
                continue;
            }
            level.obstacleTypesPercentages.push_back({*type, *pct});
        }
        if (level.obstacleTypesPercentages.empty()) {
            r.Skip(at, "lists no set types");
            continue;
        }
        float sum = 0;
        for (const DifficultyPercentage& p : level.obstacleTypesPercentages) sum += p.percentage;
        // The level is kept all the same. With a sum of 80, rolls above 80 build nothing; with
        // entries of 40 and 80, the second covers only the rolls from 40 to 100 and so gets 60
        // percent.
        if (sum != 100) r.Note(at, "percentages sum to " + std::to_string(sum) + ", not 100");
        // Dropped levels leave no gap: if entry 1 is left out, entry 2 of the file becomes level
        // 1.
        out.difficultyLevels.push_back(std::move(level));
    }
    if (out.difficultyLevels.empty()) r.Fail("no usable difficulty level");
    return out;
}

LevelsContainer Levels::Fallback() {
    LevelsContainer c;
    Level l;
    // One entry of 100 covers every roll, and with a single level IncrementAllowed(0) is false, so
    // play stays on it.
    l.obstacleTypesPercentages = {{EObstacleType::Dif1Regular, 100}};
    c.difficultyLevels.push_back(l);
    return c;
}

}  // namespace tv
