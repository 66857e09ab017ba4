#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

/// An instant with the UTC offset it was observed in. Ticks are 100 ns since
/// the Unix epoch (UTC), enough for a lossless round trip through text with
/// seven fractional digits.
class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    DateTime() = default;
    DateTime(int64_t utcTicks, int offsetMinutes) : ticks_(utcTicks), offsetMinutes_(offsetMinutes) {}
    static DateTime FromUnixSeconds(double seconds, int offsetMinutes = 0);

    int64_t utcTicks() const { return ticks_; }
    int offsetMinutes() const { return offsetMinutes_; }
    double ToUnixSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }

    DateTime AddSeconds(double s) const;
    /// Seconds from `earlier` to this instant.
    double SecondsSince(const DateTime& earlier) const;

    /// "2026-12-23T11:25:42.1234567+01:00" (local wall clock plus offset).
    std::string ToIso8601() const;
    /// Accepts ISO 8601 date-times with 0-9 fractional digits and "Z", "+hh:mm",
    /// "+hhmm" or no offset (taken as UTC). Anything else yields nothing.
    static std::optional<DateTime> Parse(std::string_view text);

    /// Same instant (offset ignored).
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    bool operator<(const DateTime& o) const { return ticks_ < o.ticks_; }

private:
    int64_t ticks_ = 0;
    int offsetMinutes_ = 0;
};

/// Where the game reads "now" from; tests fix or advance it.
class Clock {
public:
    /// Local now with the machine's current UTC offset, or the fixed instant.
    DateTime Now() const;
    void SetFixed(const DateTime& now) { fixed_ = now; }
    void Advance(double seconds) {
        if (fixed_) fixed_ = fixed_->AddSeconds(seconds);
    }
    void ClearFixed() { fixed_.reset(); }

private:
    std::optional<DateTime> fixed_;
};

}  // namespace tv
