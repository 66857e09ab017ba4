#include "engine/io/DataLoader.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace tv {

namespace {

using json = nlohmann::json;

std::string Join(std::string_view where, std::string_view key) {
    if (where.empty()) return std::string(key);
    return std::string(where) + "." + std::string(key);
}

bool IsWhole(const json& j) {
    if (j.is_number_integer() || j.is_number_unsigned()) return true;
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}

}  // namespace

void DataLoader::Report::Skip(std::string_view where, std::string_view why) {
    std::string line = std::string(where) + ": " + std::string(why);
    Log::Warning(file + ": " + line + "; skipped");
    skipped.push_back(std::move(line));
}

void DataLoader::Report::Fail(std::string_view why) {
    Log::Error(file + ": " + std::string(why));
    skipped.emplace_back(why);
}

void DataLoader::Report::Note(std::string_view where, std::string_view what) const {
    Log::Warning(file + ": " + std::string(where) + ": " + std::string(what));
}

std::optional<json> DataLoader::ReadJson(const std::filesystem::path& file, Report& report) {
    if (report.file.empty()) report.file = file.filename().string();
    if (!Files::Exists(file)) {
        report.Fail("missing (" + file.string() + ")");
        return std::nullopt;
    }
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        report.Fail("cannot be read (" + file.string() + ")");
        return std::nullopt;
    }
    return ParseJson(*text, report);
}

std::optional<json> DataLoader::ParseJson(std::string_view text, Report& report) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        report.Fail("not valid JSON");
        return std::nullopt;
    }
    if (!j.is_object()) {
        report.Fail("expected a JSON object, found " + TypeName(j));
        return std::nullopt;
    }
    return j;
}

bool DataLoader::ReadXml(const std::filesystem::path& file, pugi::xml_document& doc, Report& report) {
    if (report.file.empty()) report.file = file.filename().string();
    std::optional<std::string> text = Files::Exists(file) ? Files::ReadText(file) : std::nullopt;
    if (!text) {
        report.Fail("missing or unreadable (" + file.string() + ")");
        return false;
    }
    const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) {
        report.Fail(std::string("not valid XML: ") + parsed.description() + " at byte " +
                    std::to_string(parsed.offset));
        return false;
    }
    return true;
}

std::string DataLoader::TypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "nothing";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "a list";
        case json::value_t::string:
            return "text";
        case json::value_t::boolean:
            return "a flag";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "a value of no known kind";
    }
}

std::string DataLoader::Mismatch(const json& model, const json& value) {
    if (model.is_null()) return {};
    // Fields are int and float: a value they cannot hold is refused, not converted.
    if (model.is_number_integer() || model.is_number_unsigned()) {
        if (!value.is_number()) return "expected a whole number, found " + TypeName(value);
        if (!IsWhole(value)) return "expected a whole number, found " + value.dump();
        const double d = value.get<double>();
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return "a whole number too large: " + value.dump();
        return {};
    }
    if (model.is_number()) {
        if (!value.is_number()) return "expected a number, found " + TypeName(value);
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return "a number too large: " + value.dump();
        return {};
    }
    if (model.is_boolean())
        return value.is_boolean() ? std::string() : "expected true or false, found " + TypeName(value);
    if (model.is_string())
        return value.is_string() ? std::string() : "expected text, found " + TypeName(value);
    if (model.is_object())
        return value.is_object() ? std::string() : "expected an object, found " + TypeName(value);
    if (model.is_array()) {
        if (!value.is_array()) return "expected a list, found " + TypeName(value);
        if (model.empty()) return {};
        for (size_t i = 0; i < value.size(); ++i)
            if (std::string why = Mismatch(model[0], value[i]); !why.empty())
                return "entry " + std::to_string(i) + ": " + why;
    }
    return {};
}

bool DataLoader::Merge(const json& defaults, const json& value, Report& report, std::string_view where,
                       const Accepts& accepts, json& merged) {
    if (!value.is_object()) {
        report.Skip(where.empty() ? "(top level)" : where, "expected an object, found " + TypeName(value));
        return false;
    }
    // Two passes: the type checks alone, then, only when the result still does not read
    // (a list with a bad entry, say), again with the reader asked after every key.
    for (int pass = 0; pass < 2; ++pass) {
        merged = defaults;
        std::vector<std::string> skippedThisPass;
        std::function<void(const json::json_pointer&, const json&, const std::string&)> walk =
            [&](const json::json_pointer& at, const json& v, const std::string& name) {
                for (auto it = v.begin(); it != v.end(); ++it) {
                    const std::string key = it.key();
                    const std::string full = Join(name, key);
                    const json::json_pointer p = at / key;
                    if (!merged.contains(p)) {
                        skippedThisPass.push_back(full + "\n" + "unknown key");
                        continue;
                    }
                    const json model = merged.at(p);
                    if (std::string why = Mismatch(model, *it); !why.empty()) {
                        skippedThisPass.push_back(full + "\n" + why);
                        continue;
                    }
                    if (model.is_object()) {
                        walk(p, *it, full);
                        continue;
                    }
                    merged[p] = *it;
                    if (pass == 1 && !accepts(merged)) {
                        merged[p] = model;
                        skippedThisPass.push_back(full + "\n" + "not a valid value: " + it->dump());
                    }
                }
            };
        walk(json::json_pointer(), value, std::string(where));
        if (pass == 0 && !accepts(merged)) continue;
        for (const std::string& s : skippedThisPass) {
            const size_t cut = s.find('\n');
            report.Skip(s.substr(0, cut), s.substr(cut + 1));
        }
        return true;
    }
    return true;
}

std::optional<float> DataLoader::Number(const json& obj, std::string_view key, Report& report,
                                        std::string_view where, float lo, float hi) {
    auto it = obj.is_object() ? obj.find(key) : obj.end();
    if (!obj.is_object() || it == obj.end()) return std::nullopt;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        report.Skip(Join(where, key), "expected a number, found " + TypeName(*it));
        return std::nullopt;
    }
    const double v = it->get<double>();
    if (v < lo || v > hi) {
        report.Skip(Join(where, key), "out of range [" + Num(lo) + ", " + Num(hi) + "]: " + Num(v));
        return std::nullopt;
    }
    return static_cast<float>(v);
}

std::optional<int> DataLoader::Int(const json& obj, std::string_view key, Report& report,
                                   std::string_view where, int lo, int hi) {
    auto it = obj.is_object() ? obj.find(key) : obj.end();
    if (!obj.is_object() || it == obj.end()) return std::nullopt;
    if (!IsWhole(*it)) {
        report.Skip(Join(where, key),
                    "expected a whole number, found " + (it->is_number() ? it->dump() : TypeName(*it)));
        return std::nullopt;
    }
    const double v = it->get<double>();
    if (v < lo || v > hi) {
        report.Skip(Join(where, key), "out of range [" + Num(lo) + ", " + Num(hi) + "]: " + Num(v));
        return std::nullopt;
    }
    return static_cast<int>(v);
}

std::optional<bool> DataLoader::Bool(const json& obj, std::string_view key, Report& report,
                                     std::string_view where) {
    auto it = obj.is_object() ? obj.find(key) : obj.end();
    if (!obj.is_object() || it == obj.end()) return std::nullopt;
    if (!it->is_boolean()) {
        report.Skip(Join(where, key), "expected true or false, found " + TypeName(*it));
        return std::nullopt;
    }
    return it->get<bool>();
}

std::optional<std::string> DataLoader::String(const json& obj, std::string_view key, Report& report,
                                              std::string_view where) {
    auto it = obj.is_object() ? obj.find(key) : obj.end();
    if (!obj.is_object() || it == obj.end()) return std::nullopt;
    if (!it->is_string()) {
        report.Skip(Join(where, key), "expected text, found " + TypeName(*it));
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::string DataLoader::Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void to_json(nlohmann::json& j, const Color& c) {
    j = nlohmann::json::array({c.r, c.g, c.b, c.a});
}

void from_json(const nlohmann::json& j, Color& c) {
    // at() refuses a short list or a value that is not a list; get() a non-number.
    c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
         j.size() > 3 ? j.at(3).get<float>() : 1.0f};
}

void to_json(nlohmann::json& j, const Vec2& v) {
    j = nlohmann::json::array({v.x, v.y});
}

void from_json(const nlohmann::json& j, Vec2& v) {
    v = {j.at(0).get<float>(), j.at(1).get<float>()};
}

}  // namespace tv
