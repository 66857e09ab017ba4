/*
 * Checks the random generator and the date type through their results alone: draws from a fixed
 * seed must repeat and stay in range, and date text must survive parsing and writing without
 * losing its instant or offset. The clock is tested both running freely and set to a fixed time.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"

namespace tv::test {
namespace {

TEST(RandomTest, SeededRangesAndBounds) {
    Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(3, 7);
        EXPECT_EQ(v, b.Range(3, 7));
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);  // upper bound excluded
        seen.insert(v);
        float f = a.Value();
        // Both generators must make the same draws in the same order, or the comparison at the top
        // of the next turn would fail.
        b.Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        float r = a.Range(-2.0f, 2.0f);
        b.Range(-2.0f, 2.0f);
        EXPECT_GE(r, -2.0f);
        EXPECT_LE(r, 2.0f);
    }
    // The four possible values are 3, 4, 5 and 6, and 2000 draws are plenty to meet each of them.
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(RandomTest, ColorHsvStaysInsideItsRanges) {
    Random r(7);
    for (int i = 0; i < 200; ++i) {
        // With saturation and value at 1, whatever the hue, the largest channel is 1 and the
        // smallest 0. With saturation 0, further down, the channels equal the value.
        Color c = r.ColorHSV(0, 1, 1, 1, 1, 1);  // full saturation and value
        float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
        EXPECT_NEAR(mx, 1.0f, 1e-5);
        EXPECT_NEAR(mn, 0.0f, 1e-5);
        Color grey = r.ColorHSV(0, 1, 0, 0, 0.5f, 0.5f);
        EXPECT_NEAR(grey.r, 0.5f, 1e-5);
        EXPECT_NEAR(grey.g, 0.5f, 1e-5);
    }
}

TEST(DateTimeTest, IsoRoundTripKeepsTheInstant) {
    struct Case {
        const char* text;
        const char* canonical;
    };
    // The written form has seven fraction digits and an offset with a colon. Shorter fractions are
    // padded, Z becomes +00:00, and the ninth digit of the last case is dropped.
    const Case cases[] = {
        {"2026-12-23T11:25:42.1234567+01:00", "2026-12-23T11:25:42.1234567+01:00"},
        {"2024-02-29T23:59:59.9999999-05:30", "2024-02-29T23:59:59.9999999-05:30"},
        {"1999-12-31T23:00:00Z", "1999-12-31T23:00:00.0000000+00:00"},
        {"2026-01-01T00:00:00.5+0200", "2026-01-01T00:00:00.5000000+02:00"},
        {"1969-07-20T20:17:40.000000001+00:00", "1969-07-20T20:17:40.0000000+00:00"},
    };
    for (const Case& c : cases) {
        auto dt = DateTime::Parse(c.text);
        ASSERT_TRUE(dt) << c.text;
        EXPECT_EQ(dt->ToIso8601(), c.canonical) << c.text;
        auto again = DateTime::Parse(dt->ToIso8601());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->utcTicks(), dt->utcTicks());
        EXPECT_EQ(again->offsetMinutes(), dt->offsetMinutes());
    }
    // Same instant written in two offsets.
    EXPECT_EQ(*DateTime::Parse("2026-06-01T12:00:00+02:00"), *DateTime::Parse("2026-06-01T10:00:00Z"));

    Clock clock;
    DateTime now = clock.Now();
    EXPECT_EQ(DateTime::Parse(now.ToIso8601())->utcTicks(), now.utcTicks());
}

TEST(DateTimeTest, MalformedTextIsRejected) {
    for (const char* bad : {"", "2026", "2026-13-01T00:00:00Z", "2026-01-01T25:00:00Z", "2026-01-01T00:00:00+",
                            "2026-01-01T00:00:00Zjunk", "2026-01-01T00:00:00.Z", "abcd-ef-ghT00:00:00Z"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTimeTest, FixedClockAdvances) {
    Clock clock;
    clock.SetFixed(*DateTime::Parse("2026-12-23T10:00:00Z"));
    // 90.5 seconds are one minute and 30.5 seconds, hence 10:01:30.5.
    clock.Advance(90.5);
    EXPECT_EQ(clock.Now().ToIso8601(), "2026-12-23T10:01:30.5000000+00:00");
    EXPECT_DOUBLE_EQ(clock.Now().SecondsSince(*DateTime::Parse("2026-12-23T10:00:00Z")), 90.5);
}

}  // namespace
}  // namespace tv::test
