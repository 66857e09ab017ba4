/*
 * Covers turning images into PNG or JPEG bytes and back, and looking up a sprite's alpha by UV.
 * The codec tests encode a generated gradient, decode the result and compare pixels: exactly for
 * PNG, within a limit for JPEG. The alpha test uses a tiny hand-made image to pin down row order,
 * clamping and sub-rectangles.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAlpha.h"
#include "engine/render/Texture.h"

namespace tv {

namespace {
// Needs w and h of at least 2, because the ramps divide by w - 1 and h - 1. With w = 37, x = 18
// gives 18 × 255 / 36 = 127 and x = 36 gives 255.
Image Gradient(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = 128;
            p[3] = static_cast<uint8_t>((x + y) % 256);
        }
    return img;
}
}  // namespace

TEST(ImageCodecTest, PngRoundTripIsExactIncludingAlpha) {
    Image img = Gradient(37, 21);  // odd sizes catch row-pitch mistakes
    std::vector<uint8_t> png = ImageCodec::EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    // A PNG signature carries the letters PNG from its second byte on.
    EXPECT_EQ(png[1], 'P');
    Image back = ImageCodec::Decode(png);
    ASSERT_EQ(back.width, 37);
    ASSERT_EQ(back.height, 21);
    EXPECT_EQ(back.rgba, img.rgba);
}

TEST(ImageCodecTest, JpegRoundTripIsClose) {
    Image img = Gradient(64, 48);
    std::vector<uint8_t> jpg = ImageCodec::EncodeJpeg(img, 95);
    ASSERT_GT(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    Image back = ImageCodec::Decode(jpg);
    ASSERT_EQ(back.width, 64);
    ASSERT_EQ(back.height, 48);
    int worst = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(img.rgba[i + c] - back.rgba[i + c]));
        // The gradient's own alpha peaks at 63 + 47 = 110 for this size, so 255 here can only come
        // from decoding.
        EXPECT_EQ(back.rgba[i + 3], 255);  // no alpha in JPEG
    }
    EXPECT_LE(worst, 16);
}

TEST(ImageCodecTest, BadInputFailsCleanly) {
    std::string error;
    EXPECT_TRUE(ImageCodec::Decode(std::vector<uint8_t>{1, 2, 3, 4, 5}, &error).empty());
    EXPECT_FALSE(error.empty());
    // The error argument may be left out; failure still shows as an empty image.
    EXPECT_TRUE(ImageCodec::Decode(std::vector<uint8_t>{}).empty());
    EXPECT_TRUE(ImageCodec::EncodePng(nullptr, 4, 4).empty());
    EXPECT_EQ(Texture::Load("/nonexistent/x.png", false, &error), nullptr);
}

TEST(SpriteAlphaTest, UvLooksUpTheNearestPixelWithVUp) {
    // 4 x 2: only the top-right pixel and the bottom-left pixel are opaque.
    Image img;
    img.width = 4;
    img.height = 2;
    img.rgba.assign(4 * 2 * 4, 0);
    img.rgba[(0 * 4 + 3) * 4 + 3] = 255;  // row 0 (top), column 3
    img.rgba[(1 * 4 + 0) * 4 + 3] = 51;   // row 1 (bottom), column 0
    struct Case {
        Vec2 uv;
        float alpha;
    };
    // Column is u × 4 and row counts down from v = 1: (0.9, 0.9) hits column 3, row 0, while u
    // 0.74 gives 2.96 and so column 2. Alpha 51 / 255 is 0.2. The last two cases clamp to the
    // nearest corner; wrapping would turn u 1.5 into column 2 and read 0.
    for (Case c : {Case{{0.9f, 0.9f}, 1.0f}, Case{{0.74f, 0.9f}, 0}, Case{{0.1f, 0.1f}, 0.2f}, Case{{0.1f, 0.6f}, 0},
                   Case{{1.5f, 2.0f}, 1.0f}, Case{{-1, -1}, 0.2f}}) {
        EXPECT_FLOAT_EQ(SpriteAlpha::AtUv(img, c.uv), c.alpha) << c.uv.x << "," << c.uv.y;
    }
    // A sprite over the right half sees its own rectangle.
    auto tex = Texture::FromImage(img, true);
    // Sprite u covers columns 2 and 3 only: 0.9 reads column 3 and 0.1 column 2. Ignoring the
    // rectangle would make (0.1, 0.1) read column 0 and return 0.2.
    auto right = Sprite::Create(tex, {2, 0, 2, 2});
    EXPECT_FLOAT_EQ(SpriteAlpha::AtSpriteUv(*right, {0.9f, 0.9f}), 1.0f);
    EXPECT_FLOAT_EQ(SpriteAlpha::AtSpriteUv(*right, {0.1f, 0.9f}), 0.0f);
    EXPECT_FLOAT_EQ(SpriteAlpha::AtSpriteUv(*right, {0.1f, 0.1f}), 0.0f);
    auto notKept = Texture::FromImage(img, false);
    EXPECT_FLOAT_EQ(SpriteAlpha::AtUv(*notKept, {0.9f, 0.9f}), 1.0f) << "pixels stay until the first upload";
}

}  // namespace tv
