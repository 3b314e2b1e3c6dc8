/*
 * Checks conversions between hex text, float colours, byte colours, two-part vectors and plain
 * float arrays against results written out by hand. Colours parsed from hex are compared within a
 * tolerance through one shared helper, the other results exactly. The parsing tests also capture
 * the log, so a right colour still fails if an error line is there when it should not be, or
 * missing when it should be.
 */
#include "mirovan/helpers/rgba_ext.h"

#include <gtest/gtest.h>

#include "mirovan/helpers/vec2_ext.h"
#include "platform/services/log.h"

using Mirovan::FloatExt;
using Mirovan::Rgba32;
using Mirovan::RgbaExt;
using Mirovan::Vec2Ext;
using platform::Rgba;
using platform::Vec2;

namespace {

// A channel such as 0x33 means 51/255, which need not equal the literal 0.2f bit for bit. The
// tolerance is far below one byte step, about 0.0039.
void ExpectNear(const Rgba& a, const Rgba& b) {
    EXPECT_NEAR(a.r, b.r, 1e-6f);
    EXPECT_NEAR(a.g, b.g, 1e-6f);
    EXPECT_NEAR(a.b, b.b, 1e-6f);
    EXPECT_NEAR(a.a, b.a, 1e-6f);
}

}  // namespace

TEST(RgbaExt, HexToRgbaReadsSixOrEightDigits) {
    struct Case {
        const char* hex;
        Rgba expected;
    };
    const Case cases[] = {
        {"#FF000080", {1.f, 0.f, 0.f, 128.f / 255.f}},
        {"0x00FF00", {0.f, 1.f, 0.f, 1.f}},
        {"00ff00ff", {0.f, 1.f, 0.f, 1.f}},
        {"#0x336699", {0.2f, 0.4f, 0.6f, 1.f}},
        // Alpha is read only from exactly eight digits; anything after the sixth is otherwise ignored.
        {"3366997", {0.2f, 0.4f, 0.6f, 1.f}},
        {"336699000", {0.2f, 0.4f, 0.6f, 1.f}},
        {"33669900", {0.2f, 0.4f, 0.6f, 0.f}},
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        ExpectNear(RgbaExt::HexToRgba(c.hex), c.expected);
        EXPECT_TRUE(log.Lines().empty()) << c.hex;
    }
}

TEST(RgbaExt, MalformedHexIsLoggedAndReadsWhite) {
    // The last entry has six good digits and a bad alpha: the whole colour is refused instead of
    // reading as opaque.
    for (const char* hex : {"", "#12", "0x", "GG0000", "12345Z", "#FFFFFFZZ"}) {
        platform::LogCapture log;
        ExpectNear(RgbaExt::HexToRgba(hex), Rgba{1.f, 1.f, 1.f, 1.f});
        EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "is not a colour")) << hex;
        // Starts as transparent black, unlike the white fallback, so a failing call that wrote its
        // fallback here would show.
        Rgba untouched{0.f, 0.f, 0.f, 0.f};
        EXPECT_FALSE(RgbaExt::TryHexToRgba(hex, untouched)) << hex;
        EXPECT_EQ(untouched, (Rgba{0.f, 0.f, 0.f, 0.f}));
    }
}

TEST(RgbaExt, HexTextAndByteColours) {
    EXPECT_EQ(RgbaExt::RgbaToHex(Rgba32{255, 0, 16, 128}), "FF001080");
    EXPECT_EQ(RgbaExt::RgbaToHex(Rgba32{}), "FFFFFFFF");
    struct Case {
        Rgba color;
        Rgba32 bytes;
    };
    // Channels round to the nearest byte: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 = 63.75 gives
    // 64, where truncating would give 127 and 63.
    const Case cases[] = {
        {{1.f, 0.f, 0.5f, 0.25f}, {255, 0, 128, 64}},
        // Out-of-range channels clamp.
        {{2.f, -1.f, 0.f, 1.f}, {255, 0, 0, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(RgbaExt::ToRgba32(c.color), c.bytes);
    // Every byte survives the trip through floats.
    for (int v = 0; v < 256; ++v) {
        const Rgba32 b{static_cast<uint8_t>(v), 0, 0, 255};
        ASSERT_EQ(RgbaExt::ToRgba32(RgbaExt::ToRgba(b)), b) << v;
    }
    EXPECT_EQ(RgbaExt::RgbaWithNewAlpha("#FF0000", 0.5f), "FF000080");
    // The old alpha 44 is replaced, not multiplied, and the prefix is dropped.
    EXPECT_EQ(RgbaExt::RgbaWithNewAlpha("0x11223344", 1.f), "112233FF");
    const auto floats = RgbaExt::ToFloats(Rgba{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(floats, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(Vec2Ext, FloatArraysAndClamps) {
    EXPECT_EQ(Vec2Ext::ToFloats(Vec2{1.f, -2.f}), (std::array<float, 2>{1.f, -2.f}));
    EXPECT_EQ(Vec2Ext::ClampVec2(Vec2{5.f, -5.f}, Vec2{0.f, 0.f}, Vec2{3.f, 3.f}), (Vec2{3.f, 0.f}));
    EXPECT_EQ(Vec2Ext::ClampVec2(Vec2{1.f, 2.f}, Vec2{0.f, 0.f}, Vec2{3.f, 3.f}), (Vec2{1.f, 2.f}));
    const float xy[] = {4.f, 5.f};
    EXPECT_EQ(FloatExt::ToVec2(xy), (Vec2{4.f, 5.f}));
    const float rgba[] = {0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(FloatExt::ToRgba(rgba), (Rgba{0.1f, 0.2f, 0.3f, 0.4f}));
    // Short arrays never read past their end.
    const float rgb[] = {0.1f, 0.2f, 0.3f};
    // A missing alpha reads as 1, while a missing y below reads as 0.
    EXPECT_EQ(FloatExt::ToRgba(rgb), (Rgba{0.1f, 0.2f, 0.3f, 1.f}));
    const float x[] = {7.f};
    EXPECT_EQ(FloatExt::ToVec2(x), (Vec2{7.f, 0.f}));
}
