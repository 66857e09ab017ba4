#pragma once
// Shared by the fuzz targets: a check that stops the run with the failed condition, a
// quiet log, and a watch over the log that fails when a registered secret shows in a line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace tv::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::tv::fuzz::Fail(#cond, __FILE__, __LINE__))

/// The readers log every problem they find; a fuzzer finds thousands a second. Lines are
/// still masked and formatted (that code runs on outside input too), then dropped.
inline void QuietLog() {
    static const bool once = [] {
        Log::SetEcho(false);
        Log::SetLevel(LogLevel::Debug);
        return true;
    }();
    (void)once;
}

/// A folder of this process's own for readers that only take a path, in memory where the
/// machine has /dev/shm; removed when the fuzzer exits.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::filesystem::path f = base / ("tovanel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return f;
    }();
    return folder;
}

/// Keeps every line logged while it lives and forgets the secrets registered before it, so
/// each input starts with none.
class LogWatch {
public:
    LogWatch() {
        QuietLog();
        Log::ClearSecrets();
        Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogWatch() {
        Log::SetSink(nullptr);
        Log::ClearSecrets();
    }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

    /// How many lines have been logged so far.
    size_t mark() const { return lines_.size(); }
    /// Whether `secret` shows whole in a line logged since line `from` (which should come
    /// after the secret was registered: earlier lines may hold its text by chance). Secrets
    /// holding '*' are left out: the mask itself writes "***".
    bool Shows(std::string_view secret, size_t from = 0) const {
        if (secret.empty() || secret.find('*') != std::string_view::npos) return false;
        for (size_t i = from; i < lines_.size(); ++i)
            if (lines_[i].find(secret) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace tv::fuzz
