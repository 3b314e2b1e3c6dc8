// The words the component reference uses for what a field holds, made from the field declarations.
#include "platform/content/field_types.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/scene/display.h"

namespace {

// Checks the wording derived from a component's field declarations. Each record passes its names
// and members to a visitor in Fields, and the order of those calls is the order of the words.
// Nested records and enumerations are spelled out in place, so the types here are built to contain
// one another.
enum class Shade : int32_t { Light, Dark };
PLATFORM_ENUM_NAMES(Shade, "Light", "Dark")

struct Leaf {
    std::string m_name;
    Shade m_shade = Shade::Dark;
    template <class V>
    void Fields(V& f) {
        f("m_name", m_name);
        f("m_shade", m_shade);
    }
};

// A record that holds a list of its own kind: its reference must end.
struct Tree {
    float m_size = 1.f;
    std::vector<Tree> m_branches;
    template <class V>
    void Fields(V& f) {
        f("m_size", m_size);
        f("m_branches", m_branches);
    }
};

// Has one field for each kind of word expected below; a new field here needs its word at the same
// position in that list.
struct Everything {
    bool m_flag = false;
    int32_t m_count = 0;
    platform::Vec2 m_pos;
    platform::Rgba m_tint;
    platform::NodeRef m_node;
    platform::CompRef<platform::ImageView> m_image;
    platform::NodeTemplate m_template;
    std::vector<Leaf> m_leaves;
    template <class V>
    void Fields(V& f) {
        f("m_flag", m_flag);
        f("m_count", m_count);
        f("m_pos", m_pos);
        f("m_tint", m_tint);
        f("m_node", m_node);
        f("m_image", m_image);
        f("m_template", m_template);
        f("m_leaves", m_leaves);
    }
};

TEST(FieldTypes, EachFieldIsNamedInDeclarationOrderWithEnumerationsAndNestedRecordsSpelledOut) {
    EXPECT_EQ(platform::FieldTypeNames<Everything>(),
              (std::vector<std::string>{"flag", "whole number", "[x, y]", "colour", "node path",
                                        "component path", "node template",
                                        "list of record (`m_name` text, `m_shade` one of Light / Dark)"}));
}

TEST(FieldTypes, ARecordHoldingItsOwnKindIsNamedAfterAFewLevels) {
    // Three records are spelled out, one inside the other, and the fourth is just the word record,
    // which ends the recursion.
    EXPECT_EQ(platform::FieldTypeName<Tree>(),
              "record (`m_size` number, `m_branches` list of record (`m_size` number, `m_branches` list of "
              "record (`m_size` number, `m_branches` list of record)))");
}

}  // namespace
