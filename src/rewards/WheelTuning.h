#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/DataLoader.h"
#include "hud/PowerResourcePrize.h"

namespace tv {

/// The wheel's prizes, odds, spin and timer values, read from assets/tuning/wheel.json
/// through the data loader: every field has a default, and a missing file, a value of the
/// wrong type or out of range is logged and the default stays.
struct WheelTuning {
    struct Sector {
        std::string resourceType = "ExtraLine";
        int count = 1;
        std::string description;
        int weight = 1;
    };
    std::vector<Sector> sectors;
    int totalFullRounds = 5;
    float speed = 720;
    /// Timer spin waits in seconds: after 0, 1, 2, 3 claimed spins, then every later one.
    double timeSpan1 = 5 * 60;
    double timeSpan2 = 10 * 60;
    double timeSpan3 = 60 * 60;
    double timeSpan4 = 3 * 60 * 60;
    double timeForSpin = 24 * 60 * 60;

    /// The sectors as prizes (an unknown resource type is logged and read as ExtraLine).
    std::vector<PowerResourcePrize> Prizes() const;
    std::vector<int> Weights() const;

    void Validate(DataLoader::Report& report);
    static WheelTuning Load(const std::filesystem::path& file, bool* ok = nullptr);
    /// The same from the file's text.
    static WheelTuning Parse(std::string_view text, DataLoader::Report& report);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "tuning" / "wheel.json";
    }
};

}  // namespace tv
