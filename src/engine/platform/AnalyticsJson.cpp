/*
 * Converts analytics events to single-line JSON objects and back. Writing visits the variant with
 * ToJson, adds an optional time and dumps the result; reading parses a line, picks the alternative
 * from its "type" and checks the fields. Both directions share the name tables, so what ToLine
 * writes, FromLine can match. The "time" value is not carried back into the event.
 */
#include "engine/platform/AnalyticsJson.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace tv::analytics_json {
using nlohmann::json;

namespace {

// The order must follow the enum values, because ToJson indexes with the enum and Lookup casts the
// index back: "Fail" sits at 2, the value of ProgressionStatus::Fail.
const char* const kStatus[] = {"Start", "Complete", "Fail", "Undefined"};
const char* const kFlow[] = {"Sink", "Source", "Undefined"};

// N is deduced from the table, so the scan stays in bounds. The match is exact and case-sensitive:
// "Sink" gives 0, "sink" gives nothing.
template <class E, size_t N>
std::optional<E> Lookup(const char* const (&names)[N], const std::string& text) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

// Out-of-range numbers in a hand-edited log must not turn into undefined casts.
std::optional<float> AsFloat(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too;
    // 1e39 is also refused, being above the float maximum of about 3.4e38.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

struct ToJson {
    json operator()(const AttributionEvent& e) const {
        return {{"type", "attribution"}, {"name", e.name}, {"values", e.values}};
    }
    json operator()(const DesignEvent& e) const {
        json j = {{"type", "design"}, {"id", e.eventId}};
        if (e.value) j["value"] = *e.value;
        return j;
    }
    json operator()(const ProgressionEvent& e) const {
        json levels = json::array({e.progression01});
        // An empty second level is still written when the third is set, so position keeps its
        // meaning: "a", "", "c" gives three entries, while "a" alone gives one.
        if (!e.progression02.empty() || !e.progression03.empty()) levels.push_back(e.progression02);
        if (!e.progression03.empty()) levels.push_back(e.progression03);
        json j = {{"type", "progression"}, {"status", kStatus[static_cast<int>(e.status)]}, {"progression", levels}};
        if (e.score) j["score"] = *e.score;
        return j;
    }
    json operator()(const ResourceEvent& e) const {
        return {{"type", "resource"}, {"flow", kFlow[static_cast<int>(e.flow)]}, {"currency", e.currency},
                {"amount", e.amount}, {"itemType", e.itemType}, {"itemId", e.itemId}};
    }
};

// at() and get() throw when a field is missing or has the wrong type; FromLine turns that into an
// empty result, so only the other checks return nullopt here.
std::optional<AnalyticsEvent> Parse(const json& j) {
    const std::string type = j.at("type").get<std::string>();
    if (type == "attribution")
        return AttributionEvent{j.at("name").get<std::string>(),
                                j.value("values", std::map<std::string, std::string>{})};
    if (type == "design") {
        DesignEvent e{j.at("id").get<std::string>(), std::nullopt};
        // An unusable value is dropped but the event is kept, unlike a bad score below, which
        // rejects the whole event.
        if (j.contains("value")) e.value = AsFloat(j["value"]);
        return e;
    }
    if (type == "progression") {
        ProgressionEvent e;
        const auto status = Lookup<ProgressionStatus>(kStatus, j.at("status").get<std::string>());
        const auto levels = j.at("progression").get<std::vector<std::string>>();
        if (!status || levels.empty() || levels.size() > 3) return std::nullopt;
        e.status = *status;
        e.progression01 = levels[0];
        if (levels.size() > 1) e.progression02 = levels[1];
        if (levels.size() > 2) e.progression03 = levels[2];
        if (j.contains("score")) {
            const json& s = j["score"];
            if (!s.is_number_integer()) return std::nullopt;
            const auto v = s.get<long long>();
            // Checked before narrowing: 3000000000 fits long long but not int, so the event is
            // rejected.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
            e.score = static_cast<int>(v);
        }
        return e;
    }
    if (type == "resource") {
        const auto flow = Lookup<ResourceFlow>(kFlow, j.at("flow").get<std::string>());
        if (!flow) return std::nullopt;
        return ResourceEvent{*flow, j.at("currency").get<std::string>(),
                             AsFloat(j.at("amount")).value_or(0.0f),
                             j.at("itemType").get<std::string>(), j.at("itemId").get<std::string>()};
    }
    return std::nullopt;
}

}  // namespace

std::string ToLine(const AnalyticsEvent& event, std::string_view timeUtc) {
    json j = std::visit(ToJson{}, event);
    if (!timeUtc.empty()) j["time"] = std::string(timeUtc);
    // Indent -1 selects the compact form, and line breaks inside texts are escaped, so an event
    // takes exactly one line, as ReadFile expects.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<AnalyticsEvent> FromLine(std::string_view line) {
    try {
        const json j = json::parse(line);
        if (!j.is_object()) return std::nullopt;
        return Parse(j);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::vector<AnalyticsEvent> ReadFile(const std::filesystem::path& path) {
    std::vector<AnalyticsEvent> events;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // A file that cannot be opened ends the loop at once and gives an empty list; a blank line
    // fails to parse and is skipped.
    while (std::getline(in, line))
        if (auto e = FromLine(line)) events.push_back(std::move(*e));
    return events;
}

}  // namespace tv::analytics_json
