/*
 * Turns the wheel's JSON into a checked WheelTuning and hands it on as prizes and weights. Load
 * and Parse differ only in where the JSON comes from; both go through Read, which lays the values
 * over the defaults and then runs Validate. Prizes and Weights walk the sectors in the same order,
 * so entry i of one belongs to entry i of the other.
 */
#include "rewards/WheelTuning.h"

#include "engine/core/Log.h"

namespace tv {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WheelTuning::Sector, resourceType, count, description, weight)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WheelTuning, sectors, totalFullRounds, speed, timeSpan1,
                                                timeSpan2, timeSpan3, timeSpan4, timeForSpin)

std::vector<PowerResourcePrize> WheelTuning::Prizes() const {
    std::vector<PowerResourcePrize> out;
    for (const Sector& s : sectors) {
        PowerResourcePrize p;
        // A tuning that did not go through Validate can still hold an unknown type. Its prize is
        // kept with the default type, as dropping it would shift the later prizes against their
        // weights.
        if (auto t = ParseResourceType(s.resourceType))
            p.resourceType = *t;
        else
            Log::Warning("wheel tuning: unknown resource type '" + s.resourceType + "'");
        p.count = s.count;
        p.description = s.description;
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<int> WheelTuning::Weights() const {
    std::vector<int> out;
    for (const Sector& s : sectors) out.push_back(s.weight);
    return out;
}

void WheelTuning::Validate(DataLoader::Report& r) {
    using R = DataLoader;
    // A fresh tuning supplies the fallbacks: a speed of 10 lies below 30 and goes back to 720.
    const WheelTuning d;
    R::Range(r, "totalFullRounds", totalFullRounds, 0, 50, d.totalFullRounds);
    R::Range(r, "speed", speed, 30.0f, 20000.0f, d.speed);
    constexpr double kWeek = 7 * 24 * 3600;
    R::Range(r, "timeSpan1", timeSpan1, 1.0, kWeek, d.timeSpan1);
    R::Range(r, "timeSpan2", timeSpan2, 1.0, kWeek, d.timeSpan2);
    R::Range(r, "timeSpan3", timeSpan3, 1.0, kWeek, d.timeSpan3);
    R::Range(r, "timeSpan4", timeSpan4, 1.0, kWeek, d.timeSpan4);
    R::Range(r, "timeForSpin", timeForSpin, 1.0, kWeek, d.timeForSpin);
    for (size_t i = 0; i < sectors.size(); ++i) {
        const std::string at = "sectors[" + std::to_string(i) + "]";
        Sector& s = sectors[i];
        if (!ParseResourceType(s.resourceType)) {
            r.Skip(at + ".resourceType", "not a resource type: " + s.resourceType);
            s.resourceType = "ExtraLine";
        }
        R::Range(r, at + ".count", s.count, 1, 1000, 1);
        R::Range(r, at + ".weight", s.weight, 1, 1000000, 1);
    }
    if (sectors.size() != 10)
        r.Note("sectors", "the wheel has 10 sectors; this file gives " + std::to_string(sectors.size()));
}

namespace {

WheelTuning Read(const std::optional<nlohmann::json>& j, DataLoader::Report& report) {
    WheelTuning t;
    if (j) {
        nlohmann::json rest = *j;
        // The sectors leave the copy so that DataLoader::List reads them apart from the plain
        // values. Without that key the list stays empty, and Validate notes it.
        rest.erase("sectors");
        DataLoader::Overlay(rest, t, report);
        if (j->contains("sectors"))
            t.sectors = DataLoader::List<WheelTuning::Sector>((*j)["sectors"], report, "sectors");
    }
    t.Validate(report);
    return t;
}

}  // namespace

WheelTuning WheelTuning::Load(const std::filesystem::path& file, bool* ok) {
    DataLoader::Report report("wheel tuning " + file.filename().string());
    std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report);
    WheelTuning t = Read(j, report);
    // Has to come after Read, which adds its findings to the same report.
    if (ok) *ok = j.has_value() && report.clean();
    return t;
}

WheelTuning WheelTuning::Parse(std::string_view text, DataLoader::Report& report) {
    return Read(DataLoader::ParseJson(text, report), report);
}

}  // namespace tv
