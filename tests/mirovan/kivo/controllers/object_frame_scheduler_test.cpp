// The frame scheduler alone, over play objects made in code: which objects it visits, how their resting
// moves run in the batch, and a list that changes in mid-frame.
#include "mirovan/kivo/controllers/object_frame_scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "mirovan/tween/core/tweens.h"
#include "platform/scene/scene_node.h"

namespace {

using Mirovan::Kivo::KvoObject;
using Mirovan::Kivo::KvoObjectFrameScheduler;
using platform::Vec2;

// Has work while `work` is set; counts its updates and may act in them.
class Chore : public Mirovan::Kivo::KvoComponentBase, public Mirovan::Kivo::IUpdateableComponent {
public:
    void UpdateComponent(float) override {
        ++updates;
        if (during) during();
    }
    bool HasFrameWork() const override { return work; }
    bool work = false;
    int updates = 0;
    std::function<void()> during;
};

struct Shelf {
    explicit Shelf(int count) {
        for (int i = 0; i < count; ++i) {
            platform::SceneNode* node = root->CreateChild("Toy" + std::to_string(i));
            auto* obj = node->AddComponent<KvoObject>();
            chores.push_back(node->AddComponent<Chore>());
            obj->Setup();
            objects.emplace_back(node->Name(), obj);
        }
        frames.UseBatch();
    }
    // Plays an endless move to and fro on the toy's node.
    void Float(KvoObject* obj) {
        moves.push_back(std::make_unique<Mirovan::Tween::CTweenMove>(
            "float", Mirovan::Tween::TargetType::NodeRect, obj->Node(),
            std::vector<Mirovan::Tween::MoveData>{Mirovan::Tween::MoveData(
                {300, 40}, 0.7f, Mirovan::Tween::TweenType::To, Mirovan::Tween::Easing::OutQuad, 0.f)},
            Mirovan::Tween::LoopData{-1, Mirovan::Tween::Loop::Yoyo}));
        Mirovan::Tween::ITween* tween = moves.back().get();
        obj->Tweener().PlayOnly(std::span<Mirovan::Tween::ITween* const>(&tween, 1));
    }
    Vec2 Pos(size_t i) const { return objects[i].second->Node()->Rect().AnchoredPosition(); }

    std::unique_ptr<platform::SceneNode> root = std::make_unique<platform::SceneNode>("Main");
    std::vector<Chore*> chores;
    std::vector<std::unique_ptr<Mirovan::Tween::CTweenMove>> moves;
    KvoObjectFrameScheduler::Objects objects;
    KvoObjectFrameScheduler frames{objects};
};

constexpr float kFrame = 1.f / 60.f;

TEST(KvoObjectFrameSchedulerTest, AnObjectIsVisitedWhileItHasWorkAndRestsOnceItIsDone) {
    Shelf shelf(2);
    Chore& chore = *shelf.chores[0];
    shelf.chores[1]->work = true;
    shelf.frames.Update(kFrame);
    EXPECT_EQ(chore.updates, 0) << "no work: the object is not visited";
    EXPECT_EQ(shelf.chores[1]->updates, 1);
    // Work that arrives unannounced waits: a component that can rest wakes its object.
    chore.work = true;
    shelf.frames.Update(kFrame);
    EXPECT_EQ(chore.updates, 0);
    shelf.frames.Changed();
    shelf.frames.Update(kFrame);
    shelf.frames.Update(kFrame);
    EXPECT_EQ(chore.updates, 2);
    // The frame in which the work ends is still its own; from the next one on it rests.
    chore.work = false;
    shelf.frames.Update(kFrame);
    shelf.frames.Update(kFrame);
    shelf.frames.Update(kFrame);
    EXPECT_EQ(chore.updates, 3);
    EXPECT_EQ(shelf.chores[1]->updates, 7) << "the busy one is visited in every frame";
}

TEST(KvoObjectFrameSchedulerTest, RestingMovesRunInTheBatchAndWriteWhatTheObjectsOwnUpdateWrites) {
    // Toy0 rests in the scheduler; Toy1 (taken out of its list) plays the same move through its own update.
    Shelf shelf(2);
    KvoObject* plain = shelf.objects[1].second;
    plain->Tweener().UseBatch(nullptr);
    shelf.objects.pop_back();
    shelf.frames.Changed();
    shelf.Float(shelf.objects[0].second);
    shelf.Float(plain);
    bool batched = false;
    for (int frame = 0; frame < 200; ++frame) {
        shelf.frames.Update(kFrame);
        plain->UpdateObject(kFrame);
        batched = batched || shelf.objects[0].second->Tweener().Player().IsInBatch();
        const Vec2 resting = shelf.Pos(0), own = plain->Node()->Rect().AnchoredPosition();
        ASSERT_EQ(resting.x, own.x) << "frame " << frame;
        ASSERT_EQ(resting.y, own.y) << "frame " << frame;
    }
    EXPECT_TRUE(batched);
    EXPECT_NE(shelf.Pos(0).x, 0.f) << "the toy moved";
    EXPECT_EQ(shelf.chores[0]->updates, 0);
}

TEST(KvoObjectFrameSchedulerTest, AnObjectTakenOutInMidFrameIsNotVisitedAndTheRestAre) {
    // As a node destroyed by a component's update leaves the game controller's list.
    Shelf shelf(4);
    for (Chore* chore : shelf.chores) chore->work = true;
    shelf.chores[3]->work = false;
    KvoObject* floater = shelf.objects[3].second;
    shelf.Float(floater);
    shelf.frames.Update(kFrame);
    shelf.chores[0]->during = [&shelf] {
        shelf.objects.erase(shelf.objects.begin() + 1);
        shelf.frames.Changed();
        shelf.chores[0]->during = nullptr;
    };
    const Vec2 before = floater->Node()->Rect().AnchoredPosition();
    shelf.frames.Update(kFrame);
    EXPECT_EQ(shelf.chores[0]->updates, 2);
    EXPECT_EQ(shelf.chores[1]->updates, 1) << "taken out before its turn";
    EXPECT_EQ(shelf.chores[2]->updates, 2);
    EXPECT_NE(floater->Node()->Rect().AnchoredPosition().x, before.x) << "the resting toy after it moved";
    // After a change the rest of the frame visits every object, resting or not.
    EXPECT_EQ(shelf.chores[3]->updates, 1);
    shelf.frames.Update(kFrame);
    EXPECT_EQ(shelf.chores[0]->updates, 3);
    EXPECT_EQ(shelf.chores[1]->updates, 1);
    EXPECT_EQ(shelf.chores[2]->updates, 3);
    EXPECT_EQ(shelf.chores[3]->updates, 1) << "at rest again";
}

}  // namespace
