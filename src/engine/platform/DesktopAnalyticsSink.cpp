/*
 * Appends events to a size-limited log file. Record builds the complete masked line, lets
 * RotateIfFull make room for it, then opens, writes and closes the file, so no handle stays open
 * between events. Failures never reach the caller; both kinds share one flag, so a sink warns at
 * most once.
 */
#include "engine/platform/DesktopAnalyticsSink.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsJson.h"

namespace tv {
namespace {

std::string NowUtc() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

DesktopAnalyticsSink::DesktopAnalyticsSink(const std::filesystem::path& dataDir, bool sendEnabled,
                                           std::uintmax_t maxBytes)
    : file_(dataDir / kFileName), sendEnabled_(sendEnabled), maxBytes_(maxBytes) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (sendEnabled_) Log::Info("analytics: no transport on desktop; events stay in " + file_.string());
}

// Returns false only when a needed rename fails. A missing file counts as having room. With a
// limit of 100 and 90 bytes stored, a 10-byte line still fits, while 11 bytes rotate first.
bool DesktopAnalyticsSink::RotateIfFull(std::size_t adding) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec || size + adding <= maxBytes_) return true;
    std::filesystem::rename(file_, file_.string() + ".1", ec);
    return !ec;
}

void DesktopAnalyticsSink::Record(const AnalyticsEvent& event) {
    const std::string line = Log::Mask(analytics_json::ToLine(event, NowUtc())) + "\n";
    // A file that cannot be rotated takes no more: the limit holds either way.
    if (!RotateIfFull(line.size())) {
        if (!warned_) Log::Warning("analytics: cannot rotate " + file_.string() + "; events are dropped");
        warned_ = true;
        return;
    }
    std::FILE* f = std::fopen(file_.c_str(), "ab");
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Closing flushes buffered data, so a full disk may show up only here; fclose comes first in
    // the expression so it runs even after a short write.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok && !warned_) {
        warned_ = true;  // once: a read-only disk must not flood the log
        Log::Warning("analytics: cannot write " + file_.string());
    }
}

}  // namespace tv
