/*
 * Checks the generated sprite images against their JSON descriptions and against rules about
 * colour and alpha. The tests load images through Picture, which turns them into four bytes per
 * pixel so that channels can be read directly, while ReadJson supplies the listed sizes, margins
 * and balls. A Picture whose load failed holds no surface, so Ok must be asserted before its size
 * or pixels are read. The tests share only the folder path and can run in any order.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const std::string kSprites = std::string(TOVANEL_GENERATED_DIR) + "/sprites/";

struct Rgba {
    uint8_t r, g, b, a;
};

// A decoded sprite in RGBA32.
class Picture {
public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            // RGBA32 fixes the byte order in memory as r, g, b, a on either endianness, which At
            // relies on. The conversion makes a new surface, so the loaded one is freed straight
            // after. If either step fails, surface_ stays null.
            surface_.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(raw);
        }
    }
    bool Ok() const { return surface_ != nullptr; }
    int W() const { return surface_->w; }
    int H() const { return surface_->h; }
    Rgba At(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than the width times 4. With a pitch of
        // 512, the pixel (3, 2) starts at byte 2 * 512 + 3 * 4 = 1036. Nothing checks the range,
        // so x and y must lie inside the picture.
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

nlohmann::json ReadJson(const std::string& name) {
    std::ifstream in(kSprites + name);
    EXPECT_TRUE(in) << name;
    // With exceptions turned off, unreadable or malformed text gives a discarded value instead of
    // throwing.
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(SpriteAssetsTest, EverySpriteExistsWithItsSize) {
    struct Case {
        const char* file;
        int w, h;
    };
    const Case cases[] = {{"ball_white.png", 128, 128}, {"ball_cyan.png", 128, 128},  {"ball_green.png", 128, 128},
                          {"ball_yellow.png", 128, 128}, {"ball_orange.png", 128, 128}, {"ball_red.png", 128, 128},
                          {"star.png", 128, 128},       {"star_glow.png", 128, 128},  {"dash.png", 128, 40},
                          {"square.png", 64, 64},        {"spike.png", 64, 64},        {"ring.png", 64, 64},
                          {"background.png", 270, 480},  {"white.png", 16, 16},        {"particle.png", 32, 32},
                          {"disc.png", 64, 64}};
    const auto meta = ReadJson("sprites.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Picture p(kSprites + c.file);
        ASSERT_TRUE(p.Ok()) << IMG_GetError();
        EXPECT_EQ(p.W(), c.w);
        EXPECT_EQ(p.H(), c.h);
        EXPECT_EQ(meta["files"][c.file]["width"], c.w);
        EXPECT_EQ(meta["files"][c.file]["height"], c.h);
    }
}

// Margins of the opaque body: the first and last rows/columns with a mostly opaque pixel.
TEST(SpriteAssetsTest, DashMetricsMatchTheAlphaOfTheImage) {
    const auto dash = ReadJson("dash.json");
    Picture p(kSprites + dash["file"].get<std::string>());
    ASSERT_TRUE(p.Ok());
    // The limits start inside out, so the first opaque pixel replaces all four. If there is none,
    // maxX stays -1, which the assertion after the loops catches.
    int minX = p.W(), maxX = -1, minY = p.H(), maxY = -1;
    for (int y = 0; y < p.H(); ++y) {
        for (int x = 0; x < p.W(); ++x) {
            // Edge pixels below half opacity count as margin, not as body.
            if (p.At(x, y).a < 128) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    ASSERT_GE(maxX, 0) << "the dash has no opaque body";
    EXPECT_EQ(dash["pixelWidth"], p.W());
    EXPECT_EQ(dash["pixelHeight"], p.H());
    EXPECT_EQ(dash["leftMargingPx"], minX);
    // Counts the columns after the last body column: a width of 128 with maxX at 121 gives 6.
    EXPECT_EQ(dash["rightMarginPx"], p.W() - 1 - maxX);
    EXPECT_EQ(dash["topMarginPx"], minY);
    EXPECT_EQ(dash["bottomMarginPx"], p.H() - 1 - maxY);
    EXPECT_GT(dash["pixelsPerUnit"].get<double>(), 0.0);
    // The margins really are clear, so lines built from dashes leave no seams.
    EXPECT_EQ(p.At(0, p.H() / 2).a, 0);
    EXPECT_EQ(p.At(p.W() / 2, 0).a, 0);
    EXPECT_EQ(p.At(p.W() / 2, p.H() / 2).a, 255);
}

TEST(SpriteAssetsTest, BallsHaveABrightCoreAndClearCorners) {
    const auto meta = ReadJson("sprites.json");
    // Without a minimum, an empty list would pass because the loop would never run.
    ASSERT_GE(meta["balls"].size(), 5u);
    for (const auto& b : meta["balls"]) {
        const std::string file = b["file"];
        SCOPED_TRACE(file);
        Picture p(kSprites + file);
        ASSERT_TRUE(p.Ok());
        const Rgba c = p.At(p.W() / 2, p.H() / 2);
        EXPECT_EQ(c.a, 255);
        EXPECT_GT(c.r + c.g + c.b, 3 * 230) << "core should be near white";
        for (auto [x, y] : {std::pair{0, 0}, {p.W() - 1, 0}, {0, p.H() - 1}, {p.W() - 1, p.H() - 1}}) {
            EXPECT_EQ(p.At(x, y).a, 0) << x << "," << y;
        }
        // Midway out the body shows its level colour (the dominant channel of the listed colour).
        const Rgba rim = p.At(p.W() / 2 + 40, p.H() / 2);
        EXPECT_EQ(rim.a, 255);
        const auto col = b["color"];
        // Index of the largest listed channel, with ties going to the earlier one: (255, 200, 40)
        // gives 0 and (80, 200, 200) gives 1.
        const int strongest = col[0] >= col[1] && col[0] >= col[2] ? 0 : (col[1] >= col[2] ? 1 : 2);
        const uint8_t ch[3] = {rim.r, rim.g, rim.b};
        EXPECT_GE(ch[strongest], ch[0]);
        EXPECT_GE(ch[strongest], ch[1]);
        EXPECT_GE(ch[strongest], ch[2]);
        // The glow fades out: semi-transparent just outside the body.
        const int glowX = p.W() / 2 + static_cast<int>(meta["ballCoreRadiusPx"].get<double>()) + 4;
        const uint8_t glowA = p.At(glowX, p.H() / 2).a;
        EXPECT_GT(glowA, 20);
        EXPECT_LT(glowA, 200);
    }
}

TEST(SpriteAssetsTest, TintableSpritesAreWhiteAndShapesAreAntiAliased) {
    for (const char* f : {"square.png", "ring.png", "white.png", "particle.png", "dash.png", "disc.png"}) {
        SCOPED_TRACE(f);
        Picture p(kSprites + f);
        ASSERT_TRUE(p.Ok());
        int soft = 0;
        for (int y = 0; y < p.H(); ++y) {
            for (int x = 0; x < p.W(); ++x) {
                const Rgba c = p.At(x, y);
                // The colour of a fully transparent pixel never shows, so it may be anything.
                if (c.a == 0) continue;
                EXPECT_GE(std::min({c.r, c.g, c.b}), 200) << x << "," << y;
                EXPECT_EQ(c.r, c.b) << "tint would shift hue";
                if (c.a > 0 && c.a < 255) ++soft;
                // Stops at the first bad pixel instead of reporting thousands. This leaves the
                // whole test, so later sprites in the list are not looked at.
                if (::testing::Test::HasFailure()) return;
            }
        }
        if (std::string(f) != "white.png") {
            EXPECT_GT(soft, 8) << "edges should be anti-aliased";
        }
    }
}

TEST(SpriteAssetsTest, StarIsGoldAndBackgroundIsDarkAndOpaque) {
    Picture star(kSprites + "star.png");
    ASSERT_TRUE(star.Ok());
    const Rgba c = star.At(64, 70);
    EXPECT_EQ(c.a, 255);
    EXPECT_GT(c.r, c.b + 60) << "gold, not grey";
    EXPECT_EQ(star.At(0, 0).a, 0);
    EXPECT_EQ(star.At(64, 127).a, 0) << "between the two lower tips";

    Picture bg(kSprites + "background.png");
    ASSERT_TRUE(bg.Ok());
    // Both bands are 100 rows of the same width, so their plain sums compare like averages. At 270
    // columns and less than 360 per pixel, a sum stays below 9,720,000 and fits even a 32-bit
    // long.
    long top = 0, bottom = 0;
    for (int y = 0; y < bg.H(); ++y) {
        for (int x = 0; x < bg.W(); ++x) {
            const Rgba p = bg.At(x, y);
            ASSERT_EQ(p.a, 255);
            ASSERT_LT(p.r + p.g + p.b, 3 * 120) << "too bright at " << x << "," << y;
            if (y < 100) top += p.r + p.g + p.b;
            if (y >= bg.H() - 100) bottom += p.r + p.g + p.b;
        }
    }
    EXPECT_GT(top, bottom) << "the field darkens towards the bottom";
}

}  // namespace
