#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace tv {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    std::vector<std::string> secrets;
    Log::Sink sink;
    bool echo = true;

    LogState() {
        if (const char* env = std::getenv("TOVANEL_LOG")) {
            std::string v = env;
            if (v == "debug") level = LogLevel::Debug;
            else if (v == "warning") level = LogLevel::Warning;
            else if (v == "error") level = LogLevel::Error;
            else if (v == "off") level = LogLevel::Off;
        }
    }
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}

bool IsSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

constexpr const char* kAuthorityEnd = "/?#\\ \t\r\n\"'<>";

// "scheme://user:password@host..." loses its user part: "scheme://***@host...".
std::string MaskUrlCredentials(std::string text) {
    size_t pos = 0;
    while ((pos = text.find("://", pos)) != std::string::npos) {
        const bool scheme = pos > 0 && IsSchemeChar(text[pos - 1]);
        const size_t begin = pos + 3;
        // The authority ends at the first '/', '?', '#' or blank; its user part at the last '@'.
        size_t end = begin;
        while (end < text.size() && std::string_view(kAuthorityEnd).find(text[end]) == std::string_view::npos)
            ++end;
        const size_t at = text.rfind('@', end == begin ? begin : end - 1);
        if (scheme && at != std::string::npos && at >= begin && at < end) {
            text.replace(begin, at - begin, "***");
            pos = begin + 4;
        } else {
            pos = begin;
        }
    }
    return text;
}

// One pass, the longest secret first at every position, so a secret that contains
// another is masked whole and a replacement is never scanned again.
std::string MaskLocked(const LogState& s, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t hit = 0;
        for (const std::string& secret : s.secrets)  // sorted longest first
            if (text.compare(i, secret.size(), secret) == 0) {
                hit = secret.size();
                break;
            }
        if (hit > 0) {
            out += "***";
            i += hit;
        } else {
            out += text[i++];
        }
    }
    return MaskUrlCredentials(std::move(out));
}

}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level < s.level || level == LogLevel::Off) return;
    std::string line = MaskLocked(s, msg);
    if (s.echo && std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str()) < 0) {
        // Nobody reads stderr any more (a closed pipe): stop writing there, play on.
        s.echo = false;
        std::clearerr(stderr);
    }
    if (s.sink) {
        try {
            s.sink(level, line);
        } catch (...) {
            s.sink = nullptr;
        }
    }
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::Level() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

void Log::RegisterSecret(const std::string& value) {
    if (value.empty()) return;
    std::lock_guard lock(State().mutex);
    std::vector<std::string>& secrets = State().secrets;
    for (const auto& s : secrets)
        if (s == value) return;
    auto at = std::find_if(secrets.begin(), secrets.end(), [&](const std::string& s) { return s.size() < value.size(); });
    secrets.insert(at, value);
}

void Log::ClearSecrets() {
    std::lock_guard lock(State().mutex);
    State().secrets.clear();
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

std::string Log::Mask(std::string_view text) {
    std::lock_guard lock(State().mutex);
    return MaskLocked(State(), text);
}

}  // namespace tv
