// The difficulty levels of the obstacle generation ("levels/levels.json"). Every level the
// reader keeps lists each set type at most once with a percentage in [0, 100], and the
// generator's pick over it always lands on one of them.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "playfield/catalogue/Levels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DataLoader::Report report("fuzz levels");
    const std::optional<nlohmann::json> j = DataLoader::ParseJson(text, report);
    if (!j) return 0;
    LevelsContainer levels = Levels::Parse(*j, report);
    for (Level& level : levels.difficultyLevels) {
        FUZZ_CHECK(!level.obstacleTypesPercentages.empty());
        FUZZ_CHECK(level.minDistance >= 0 && level.minDistance <= 100000);
        FUZZ_CHECK(level.percentageOfGood >= 0 && level.percentageOfGood <= 100);
        std::set<EObstacleType> seen;
        for (const DifficultyPercentage& p : level.obstacleTypesPercentages) {
            FUZZ_CHECK(p.percentage >= 0 && p.percentage <= 100);
            FUZZ_CHECK(seen.insert(p.ObstacleType).second);
        }
        const std::vector<DifficultyPercentage> ranges = level.GetObSetsPercentagesRanges();
        FUZZ_CHECK(ranges.size() == level.obstacleTypesPercentages.size());
        const float top = ranges.back().percentage;
        for (float roll : {0.0f, 0.5f, 50.0f, 99.99f, 100.0f, top}) {
            const std::optional<size_t> picked = level.PickRange(roll);
            FUZZ_CHECK(!picked || *picked < ranges.size());
            if (roll <= top) FUZZ_CHECK(picked.has_value());
        }
    }
    return 0;
}
