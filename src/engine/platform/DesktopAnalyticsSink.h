#pragma once
#include <cstdint>
#include <filesystem>

#include "engine/platform/IAnalyticsSink.h"

namespace tv {

/// Appends every event as one JSON line to <dataDir>/analytics.jsonl. There is
/// no network transport on desktop: nothing leaves the machine, whatever
/// `sendEnabled` says. Registered secrets are masked in every line.
///
/// The file is kept to `maxBytes` (1 MiB, about twelve hours of play): when the next
/// line would pass it, the file becomes analytics.jsonl.1 (replacing the one before)
/// and a new one starts, so the newest events are always kept and the two files
/// never hold more than twice the limit.
class DesktopAnalyticsSink final : public IAnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    DesktopAnalyticsSink(const std::filesystem::path& dataDir, bool sendEnabled,
                         std::uintmax_t maxBytes = kMaxFileBytes);

    void Record(const AnalyticsEvent& event) override;
    bool SendEnabled() const override { return sendEnabled_; }

    const std::filesystem::path& FilePath() const { return file_; }

private:
    bool RotateIfFull(std::size_t adding);

    std::filesystem::path file_;
    bool sendEnabled_;
    std::uintmax_t maxBytes_;
    bool warned_ = false;
};

}  // namespace tv
