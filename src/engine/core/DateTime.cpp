/*
 * Converts between ISO 8601 text, calendar fields and 100 ns UTC ticks. Parse reads a local wall
 * time and subtracts its offset to get UTC; ToIso8601 adds the offset back before splitting the
 * value into date and time. Both work through a day count from 1970-01-01, computed by two inverse
 * helpers. Clock supplies either a fixed instant or the system time.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace tv {
namespace {

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years always hold 146097 days; 719468 shifts the origin from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, using the same March-based years and 400-year eras.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out first, so that dividing by 365 can't run into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

// Rounds down where C++ division rounds towards zero. One tick before the epoch must fall on day
// -1, not day 0, or the time of day would be negative.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads exactly `digits` digits; pos and out change only on success.
bool ReadInt(std::string_view s, size_t& pos, size_t digits, int& out) {
    if (pos + digits > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < digits; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    pos += digits;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds, int offsetMinutes) {
    return DateTime(static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)), offsetMinutes);
}

DateTime DateTime::AddSeconds(double s) const {
    return DateTime(ticks_ + static_cast<int64_t>(std::llround(s * kTicksPerSecond)), offsetMinutes_);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracting as integers first keeps short intervals exact even though the ticks themselves
    // are large.
    return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
}

std::string DateTime::ToIso8601() const {
    int64_t local = ticks_ + static_cast<int64_t>(offsetMinutes_) * 60 * kTicksPerSecond;
    int64_t days = FloorDiv(local, 86400 * kTicksPerSecond);
    int64_t rem = local - days * 86400 * kTicksPerSecond;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    int64_t secs = rem / kTicksPerSecond;
    int64_t frac = rem % kTicksPerSecond;
    // The sign is printed on its own, so -90 minutes comes out as -01:30.
    int off = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lld%c%02d:%02d",
                  static_cast<long long>(y), m, d, static_cast<long long>(secs / 3600),
                  static_cast<long long>((secs / 60) % 60), static_cast<long long>(secs % 60),
                  static_cast<long long>(frac), offsetMinutes_ < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    size_t p = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!ReadInt(s, p, 4, y) || !Expect(s, p, '-') || !ReadInt(s, p, 2, mo) || !Expect(s, p, '-') ||
        !ReadInt(s, p, 2, d))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
    int64_t frac = 0;
    // The time part is optional, and a date alone means midnight.
    if (p < s.size() && (s[p] == 'T' || s[p] == ' ')) {
        ++p;
        if (!ReadInt(s, p, 2, h) || !Expect(s, p, ':') || !ReadInt(s, p, 2, mi)) return std::nullopt;
        if (p < s.size() && s[p] == ':') {
            ++p;
            if (!ReadInt(s, p, 2, se)) return std::nullopt;
            if (p < s.size() && (s[p] == '.' || s[p] == ',')) {
                ++p;
                int digits = 0;
                int64_t scale = kTicksPerSecond;
                while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
                    // Digits past the seventh are counted but dropped, not rounded. For ".5" scale
                    // falls to 1,000,000 and frac becomes 5,000,000 ticks.
                    if (digits < 7) {
                        scale /= 10;
                        frac += (s[p] - '0') * scale;
                    }
                    ++digits;
                    ++p;
                }
                if (digits == 0 || digits > 9) return std::nullopt;
            }
        }
        // Second 60 is let through for leap seconds and rolls into the next minute in the sum
        // below.
        if (h > 23 || mi > 59 || se > 60) return std::nullopt;
    }
    int offset = 0;
    if (p < s.size()) {
        if (s[p] == 'Z') {
            ++p;
        } else if (s[p] == '+' || s[p] == '-') {
            int sign = s[p] == '-' ? -1 : 1;
            ++p;
            int oh = 0, om = 0;
            if (!ReadInt(s, p, 2, oh)) return std::nullopt;
            if (p < s.size() && s[p] == ':') ++p;
            if (p < s.size() && !ReadInt(s, p, 2, om)) return std::nullopt;
            if (oh > 14 || om > 59) return std::nullopt;
            // The sign covers hours and minutes alike: "-01:30" gives -90.
            offset = sign * (oh * 60 + om);
        } else {
            return std::nullopt;
        }
    }
    // Leftover text makes the whole parse fail.
    if (p != s.size()) return std::nullopt;
    int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    int64_t local = ((days * 24 + h) * 60 + mi) * 60 + se;
    int64_t ticks = (local - static_cast<int64_t>(offset) * 60) * kTicksPerSecond + frac;
    return DateTime(ticks, offset);
}

DateTime Clock::Now() const {
    if (fixed_) return *fixed_;
    using namespace std::chrono;
    auto now = system_clock::now();
    int64_t ticks = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch()).count();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving at that moment.
    return DateTime(ticks, static_cast<int>(local.tm_gmtoff / 60));
}

}  // namespace tv
