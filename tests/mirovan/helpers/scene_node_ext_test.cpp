#include "mirovan/helpers/scene_node_ext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Mirovan::SceneNodeExt;
using platform::SceneNode;

namespace {

// Root: A (B (C), D), E (F)
std::unique_ptr<SceneNode> MakeTree() {
    auto root = std::make_unique<SceneNode>("Root");
    SceneNode* a = root->CreateChild("A");
    a->CreateChild("B")->CreateChild("C");
    a->CreateChild("D");
    root->CreateChild("E")->CreateChild("F");
    return root;
}

}  // namespace

TEST(SceneNodeExt, WalksPreOrderAndDescendsWhereThePredicateSays) {
    struct Case {
        std::set<std::string> stopAt;
        std::string visited;
    };
    const Case cases[] = {
        {{}, "ABCDEF"},
        {{"A"}, "AEF"},
        {{"B"}, "ABDEF"},
        {{"A", "E"}, "AE"},
        // Nodes without children: descending or not makes no difference.
        {{"C", "D", "F"}, "ABCDEF"},
    };
    for (const auto& c : cases) {
        auto root = MakeTree();
        std::string visited;
        SceneNodeExt::IterateChildren(root.get(), [&](SceneNode* n) {
            visited += n->Name();
            return c.stopAt.count(n->Name()) == 0;
        });
        EXPECT_EQ(visited, c.visited);
    }
}

TEST(SceneNodeExt, ReorderingDuringTheWalkVisitsEachNodeOnce) {
    auto root = MakeTree();
    std::string visited;
    const SceneNodeExt::RecursionPredicate visitor = [&](SceneNode* n) {
        visited += n->Name();
        // Moving B behind D while A's children are walked must not skip D or visit B twice.
        if (n->Name() == "B") n->SetAsLastSibling();
        return true;
    };
    SceneNodeExt::IterateChildren(root.get(), visitor);
    EXPECT_EQ(visited, "ABCDEF");
    EXPECT_EQ(root->Child(0)->Child(0)->Name(), "D");
}
