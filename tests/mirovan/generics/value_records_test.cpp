/*
 * Exercises three small value records: a bounded counter, an image placement and a sprite entry.
 * The counter tests drive Add, Remove and Reset through a shared step runner that checks the
 * answer and the count after each step. The record tests write fields to JSON and read them back,
 * with a context collecting issues. One counter test joins the two, loading a count that ordinary
 * calls could not reach.
 */
#include "mirovan/generics/value_records.h"

#include <gtest/gtest.h>

#include "platform/content/field_json.h"

using Mirovan::CapacityData;
using Mirovan::ImageData;
using Mirovan::SpriteData;

namespace {

enum class Op { Add, Remove, Reset };

struct Step {
    Op op;
    bool answer;  // ignored for Reset
    int32_t cur;
};

// Steps run on the same counter, so each expected count builds on the one before. The step index
// in the message shows where a sequence first went wrong.
void RunSteps(CapacityData& c, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        switch (s.op) {
            case Op::Add:
                EXPECT_EQ(c.Add(), s.answer) << "step " << i;
                break;
            case Op::Remove:
                EXPECT_EQ(c.Remove(), s.answer) << "step " << i;
                break;
            case Op::Reset:
                c.Reset();
                break;
        }
        EXPECT_EQ(c.Cur(), s.cur) << "step " << i;
    }
}

}  // namespace

TEST(CapacityData, FullCounterRefusesAddAndResetsToItsStart) {
    // The second argument is both the starting count and the value Reset returns to, so here Reset
    // goes back to 2, not to 0.
    CapacityData c(2, 2);
    EXPECT_TRUE(c.IsFull());
    EXPECT_TRUE(c.IsAny());
    RunSteps(c, {{Op::Add, false, 2}, {Op::Remove, true, 1}, {Op::Reset, false, 2}});
}

TEST(CapacityData, CountsBetweenZeroAndMax) {
    CapacityData c(2);
    EXPECT_FALSE(c.IsAny());
    EXPECT_FALSE(c.IsFull());
    RunSteps(c, {{Op::Remove, false, 0},
                 {Op::Add, true, 1},
                 {Op::Add, true, 2},
                 {Op::Add, false, 2},
                 {Op::Remove, true, 1},
                 {Op::Remove, true, 0},
                 {Op::Remove, false, 0},
                 {Op::Add, true, 1},
                 {Op::Reset, false, 0}});
}

TEST(CapacityData, CopiesKeepOrTakeTheResetValue) {
    CapacityData source(5, 1);
    // The source starts at 1 and reaches 3 after two adds. CopyOf makes 3 the new reset value,
    // while a plain copy still carries the 1.
    source.Add();
    source.Add();
    // A copy made as a record resets to the value copied; a plain copy resets where the source does.
    CapacityData copied = CapacityData::CopyOf(source);
    EXPECT_EQ(copied.Max(), 5);
    EXPECT_EQ(copied.Cur(), 3);
    copied.Remove();
    copied.Reset();
    EXPECT_EQ(copied.Cur(), 3);
    CapacityData plain = source;
    plain.Reset();
    EXPECT_EQ(plain.Cur(), 1);
}

TEST(CapacityData, CountPastMaxFromASaveNeverClimbs) {
    platform::FieldReadContext ctx;
    CapacityData c;
    platform::ReadRecord(platform::Json::parse(R"({"Max": 2, "Cur": 2147483647, "m_initCur": 0})"), c, ctx,
                         "cap");
    ASSERT_TRUE(ctx.issues.empty());
    // Add has to refuse any count at or above Max. A test for equality alone would see 2147483647
    // as different from 2 and overflow the integer on the increment.
    EXPECT_FALSE(c.Add());
    EXPECT_EQ(c.Cur(), 2147483647);
    EXPECT_TRUE(c.Remove());
    // A negative count floors at 0 and has nothing to give.
    CapacityData negative(3, -4);
    EXPECT_FALSE(negative.Remove());
    EXPECT_EQ(negative.Cur(), 0);
}

TEST(ValueRecords, ImageDataCopiesAPlacementUnderAnotherSprite) {
    const ImageData a("cat", {1.f, 2.f}, {30.f, 40.f}, 90.f);
    const ImageData b("dog", a);
    EXPECT_EQ(b.m_spriteName, "dog");
    EXPECT_EQ(b.m_pos, a.m_pos);
    EXPECT_EQ(b.m_size, a.m_size);
    EXPECT_EQ(b.m_rotation, 90.f);
}

TEST(ValueRecords, RecordsRoundTripThroughTheirFields) {
    const ImageData image("cat", {1.5f, -2.f}, {30.f, 40.f}, 45.f);
    // The comparison is on text, so it fixes the field names, their order and the number format.
    // The values have exact binary forms, which keeps the printed digits stable.
    EXPECT_EQ(platform::WriteRecord(image).dump(),
              R"({"m_spriteName":"cat","m_pos":[1.5,-2.0],"m_size":[30.0,40.0],"m_rotation":45.0})");
    platform::FieldReadContext ctx;
    ImageData readBack;
    platform::ReadRecord(platform::Json::parse(platform::WriteRecord(image).dump()), readBack, ctx, "image");
    EXPECT_TRUE(ctx.issues.empty());
    EXPECT_EQ(readBack, image);

    SpriteData sprite;
    platform::ReadRecord(platform::Json::parse(R"({"m_id": "red", "m_sprite": "ball_red"})"), sprite, ctx,
                         "sprite");
    EXPECT_EQ(sprite.m_id, "red");
    EXPECT_EQ(sprite.m_sprite, "ball_red");

    // A wrongly typed field is reported and keeps its value.
    ImageData bad("keep", {}, {}, 0.f);
    // The number 5 cannot fill a string field, so the name set by the constructor must survive the
    // read.
    platform::ReadRecord(platform::Json::parse(R"({"m_spriteName": 5})"), bad, ctx, "image");
    EXPECT_EQ(bad.m_spriteName, "keep");
    EXPECT_FALSE(ctx.issues.empty());
}
