/*
 * Scoped helpers for tests that touch process-wide or on-disk state: a temporary folder, the log
 * sink and environment variables. Each takes hold in its constructor and lets go in its
 * destructor, so a test that returns early still cleans up. None can be copied, since two owners
 * would clean up twice.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace tv::test {

/// A fresh folder per test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, hence a
        // writable string.
        std::string tmpl = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tovanel-io-XXXXXX";
        // ASSERT macros return from the function, which a constructor does not allow.
        if (mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

/// Collects every log line while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this, so it must be removed before the object dies. An earlier sink is
        // not put back: use one capture at a time.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(LogLevel level, const std::string& part) const {
        std::lock_guard lock(mutex_);
        for (const auto& [l, text] : lines_)
            if (l == level && text.find(part) != std::string::npos) return true;
        return false;
    }
    bool AnyContains(const std::string& part) const {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_)
            if (line.second.find(part) != std::string::npos) return true;
        return false;
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }

private:
    // Mutable so that the const queries can lock it too.
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

/// Sets (or unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied at once, because a later setenv may invalidate getenv's pointer.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    // Empty when the variable was unset, which differs from being set to "".
    std::optional<std::string> old_;
};

}  // namespace tv::test
