#include "engine/core/Log.h"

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

std::string MaskLocked(const LogState& s, std::string_view text) {
    std::string out(text);
    for (const std::string& secret : s.secrets) {
        size_t pos = 0;
        while ((pos = out.find(secret, pos)) != std::string::npos) {
            out.replace(pos, secret.size(), "***");
            pos += 3;
        }
    }
    return out;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level < s.level || level == LogLevel::Off) return;
    std::string line = MaskLocked(s, msg);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    if (s.sink) s.sink(level, line);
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
    if (value.size() < 4) return;
    std::lock_guard lock(State().mutex);
    for (const auto& s : State().secrets)
        if (s == value) return;
    State().secrets.push_back(value);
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
