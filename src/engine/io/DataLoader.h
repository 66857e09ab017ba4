#pragma once
#include <exception>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace pugi {
class xml_document;
}

namespace tv {

/// The one way the game reads its data files (authored JSON under assets/, generated
/// JSON, XML state). Nothing here throws: a missing or unparsable file, a value of the
/// wrong type and a value out of range are each logged with the file and the key, and
/// skipped, so the caller keeps its default. Loaders run while a scene is built; play
/// itself never touches JSON.
///
/// Plain structs declare their fields once with nlohmann's
/// NLOHMANN_DEFINE_TYPE_*_WITH_DEFAULT and are read with Overlay; ranges are checked
/// afterwards by the struct's own Validate, with Range.
class DataLoader {
public:
    using json = nlohmann::json;

    /// What one load skipped. Every entry is logged when it is added.
    struct Report {
        std::string file;                  // named in every line
        std::vector<std::string> skipped;  // "key: why"

        explicit Report(std::string fileName = {}) : file(std::move(fileName)) {}
        /// A value or an entry left out; logged as a warning.
        void Skip(std::string_view where, std::string_view why);
        /// The whole file left out; logged as an error.
        void Fail(std::string_view why);
        /// Something odd that is kept as it is; logged as a warning, not counted.
        void Note(std::string_view where, std::string_view what) const;
        bool clean() const { return skipped.empty(); }
    };

    /// The file's top-level JSON object, or nothing (reported) when the file is missing,
    /// does not parse or is not an object.
    static std::optional<json> ReadJson(const std::filesystem::path& file, Report& report);
    static std::optional<json> ParseJson(std::string_view text, Report& report);
    /// Parses an XML document; false (reported) when the file is missing or broken.
    static bool ReadXml(const std::filesystem::path& file, pugi::xml_document& doc, Report& report);

    /// Reads `value` over `out`, key by key. A key `out` does not have, a value whose JSON
    /// type differs from the field's (a number for a number, a whole number for an
    /// integer, and so on) and a value the field's reader refuses are reported and
    /// skipped; the field keeps what it had. Nested structs are read the same way.
    template <class T>
    static void Overlay(const json& value, T& out, Report& report, std::string_view where = {}) {
        const Accepts accepts = [](const json& j) {
            try {
                (void)j.get<T>();
                return true;
            } catch (const std::exception&) {
                return false;
            }
        };
        json merged;
        if (!Merge(json(out), value, report, where, accepts, merged)) return;
        try {
            out = merged.get<T>();
        } catch (const std::exception& e) {
            report.Skip(where.empty() ? "(top level)" : where, e.what());
        }
    }

    /// Each object of the array read over a copy of `proto`; other entries are skipped.
    template <class T>
    static std::vector<T> List(const json& array, Report& report, std::string_view where,
                               const T& proto = T{}) {
        std::vector<T> out;
        if (!array.is_array()) {
            report.Skip(where, "expected a list, found " + TypeName(array));
            return out;
        }
        for (size_t i = 0; i < array.size(); ++i) {
            const std::string at = std::string(where) + "[" + std::to_string(i) + "]";
            if (!array[i].is_object()) {
                report.Skip(at, "expected an object, found " + TypeName(array[i]));
                continue;
            }
            T t = proto;
            Overlay(array[i], t, report, at);
            out.push_back(std::move(t));
        }
        return out;
    }

    /// Keeps `v` when lo <= v <= hi; otherwise reports it and puts `fallback` back.
    template <class N>
    static bool Range(Report& report, std::string_view where, N& v, N lo, N hi, N fallback) {
        if (v >= lo && v <= hi) return true;
        report.Skip(where, "out of range [" + Num(lo) + ", " + Num(hi) + "]: " + Num(v));
        v = fallback;
        return false;
    }

    // Field readers for loaders that walk their JSON by hand. Each returns nothing when
    // the key is absent, and nothing (reported) when the value has the wrong type or
    // lies outside [lo, hi].
    static std::optional<float> Number(const json& obj, std::string_view key, Report& report,
                                       std::string_view where, float lo, float hi);
    static std::optional<int> Int(const json& obj, std::string_view key, Report& report,
                                  std::string_view where, int lo, int hi);
    static std::optional<bool> Bool(const json& obj, std::string_view key, Report& report,
                                    std::string_view where);
    static std::optional<std::string> String(const json& obj, std::string_view key, Report& report,
                                             std::string_view where);

    /// Why `value` cannot stand where `model` stands (empty when it can): a number for a
    /// number (whole for an integer), a flag for a flag, text for text, an object for an
    /// object, a list whose entries all fit the model's first entry for a list.
    static std::string Mismatch(const json& model, const json& value);
    static std::string TypeName(const json& j);

private:
    using Accepts = std::function<bool(const json&)>;
    static bool Merge(const json& defaults, const json& value, Report& report, std::string_view where,
                      const Accepts& accepts, json& merged);
    static std::string Num(double v);
};

// Colours and points in data files are lists of numbers: [r, g, b] or [r, g, b, a], [x, y].
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);

}  // namespace tv
