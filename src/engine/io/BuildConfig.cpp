#include "engine/io/BuildConfig.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

extern char** environ;

namespace tv {

namespace {

constexpr std::string_view kEnvPrefix = "TOVANEL_";

std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(space);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(space);
    return s.substr(b, e - b + 1);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The user and password of a URL value ("scheme://user:password@host/...") are secrets,
// whatever the setting is called: the log must show neither, as written or decoded.
void RegisterUrlCredentials(std::string_view value) {
    size_t scheme = value.find("://");
    if (scheme == std::string_view::npos) return;
    std::string_view rest = value.substr(scheme + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    size_t at = authority.rfind('@');
    if (at == std::string_view::npos) return;
    std::string_view userinfo = authority.substr(0, at);
    size_t colon = userinfo.find(':');
    for (std::string_view part : {userinfo, userinfo.substr(0, colon),
                                  colon == std::string_view::npos ? std::string_view{} : userinfo.substr(colon + 1)}) {
        Log::RegisterSecret(std::string(part));
        Log::RegisterSecret(PercentDecoded(part));
    }
}

}  // namespace

std::string BuildConfig::NormalName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 'a' + 'A');
        else if (!((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))) c = '_';
    }
    return out;
}

bool BuildConfig::IsSecretName(std::string_view name) {
    std::string n = NormalName(name);
    for (std::string_view word : {"KEY", "SECRET", "PASSWORD", "TOKEN"})
        if (n.find(word) != std::string::npos) return true;
    return false;
}

void BuildConfig::Put(std::map<std::string, std::string>& into, std::string_view name, std::string_view value) {
    std::string n = NormalName(name);
    if (value.empty()) {
        into.erase(n);
        return;
    }
    if (IsSecretName(n)) Log::RegisterSecret(std::string(value));
    RegisterUrlCredentials(value);
    into[n] = std::string(value);
}

bool BuildConfig::LoadFile(const std::filesystem::path& file) {
    if (!Files::Exists(file)) {
        Log::Info("No build config at " + file.string());
        return false;
    }
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) return false;
    LoadText(*text, file.string());
    return true;
}

void BuildConfig::LoadText(std::string_view text, const std::string& source) {
    std::string_view rest = text;
    int lineNo = 0;
    int loaded = 0;
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, nl));
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        size_t eq = line.find('=');
        std::string_view name = eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, eq));
        if (name.empty()) {
            // Only the line number: the line itself may well hold a key.
            Log::Warning("Build config " + source + ":" + std::to_string(lineNo) + " is not 'name = value'");
            continue;
        }
        std::string_view value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        Put(fileValues_, name, value);
        ++loaded;
    }
    Log::Info("Build config " + source + ": " + std::to_string(loaded) + " settings");
}

void BuildConfig::LoadEnvironment() {
    envValues_.clear();
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        std::string_view entry = *e;
        if (entry.substr(0, kEnvPrefix.size()) != kEnvPrefix) continue;
        size_t eq = entry.find('=');
        if (eq == std::string_view::npos || eq == kEnvPrefix.size()) continue;
        Put(envValues_, entry.substr(kEnvPrefix.size(), eq - kEnvPrefix.size()), entry.substr(eq + 1));
    }
}

BuildConfig BuildConfig::Load(const Paths& paths) {
    BuildConfig config;
    const char* named = std::getenv("TOVANEL_CONFIG");
    std::filesystem::path file =
        named != nullptr && *named != '\0' ? std::filesystem::path(named) : paths.ResolveDataDir() / "tovanel.conf";
    config.LoadFile(file);
    config.LoadEnvironment();
    return config;
}

std::optional<std::string> BuildConfig::Get(std::string_view name) const {
    std::string n = NormalName(name);
    if (auto it = envValues_.find(n); it != envValues_.end()) return it->second;
    if (auto it = fileValues_.find(n); it != fileValues_.end()) return it->second;
    return std::nullopt;
}

std::vector<std::string> BuildConfig::Names() const {
    std::vector<std::string> names;
    for (auto& [k, v] : fileValues_) names.push_back(k);
    for (auto& [k, v] : envValues_)
        if (!fileValues_.count(k)) names.push_back(k);
    return names;
}

}  // namespace tv
