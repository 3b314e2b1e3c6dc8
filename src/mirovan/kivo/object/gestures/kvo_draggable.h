// Drag and drop of play objects. KvoDraggable lets the child pick its object up, move it with one
// finger and let it go; at the drop the scene's component controllers settle what the drop means.
// KvoDragDrop adds one drop target of its own: dropped onto it the object stays, anywhere else it glides
// back to where it started. Both live on a node of their object and subscribe to the object's gesture
// handler; the nodes they move and test belong to the scene.
#pragma once

#include <memory>

#include "mirovan/audio/audio_data.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/gestures/kvo_gesture_component.h"
#include "mirovan/kivo/object/gestures/resizeable_image.h"
#include "mirovan/tween/tween_fwd.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Audio {
class SfxManager;
}

namespace Mirovan::Kivo {

class KvoDraggable : public KvoGestureComponent, public ISettlingComponent {
public:
    KvoDraggable();
    ~KvoDraggable() override;

    bool m_hasBeginEv = false;
    BaseSenderEv m_beginEv;
    bool m_hasEndEv = false;
    BaseSenderEv m_endEv;
    Audio::SfxData m_beginDragSfx;
    Audio::SfxData m_endDragSfx;
    ResizeableImage m_tapArea;
    // False: the drag takes the object away from its parent and hangs it under the main root.
    bool m_parentRemains = false;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_hasBeginEv", m_hasBeginEv);
        f("m_beginEv", m_beginEv);
        f("m_hasEndEv", m_hasEndEv);
        f("m_endEv", m_endEv);
        f("m_beginDragSfx", m_beginDragSfx);
        f("m_endDragSfx", m_endDragSfx);
        f("m_tapArea", m_tapArea);
        f("m_parentRemains", m_parentRemains);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;

    // Gesture callbacks of the owner's handler.
    void OnStartSwipe(const UI::SwipeEventData& ev);
    void OnSwiping(const UI::SwipeEventData& ev);
    virtual void OnEndSwipe(const UI::SwipeEventData& ev);

    // Active, and the owner is not already dragged or gliding back.
    bool CanStartDrag() const;
    bool HasDragged() const { return m_hasDragged; }
    // While in a finger: where it was picked up.
    std::optional<SettledPlacement> SettledPlace() const override;

protected:
    // Whether an end swipe closes this component's own drag (the finger that started it).
    bool EndsOwnDrag(const UI::SwipeEventData& ev) const;

    bool m_hasDragged = false;
    platform::NodeRect* m_dragTarget = nullptr;
    Audio::SfxManager* m_sfxManager = nullptr;

private:
    // The finger whose moves this drag follows.
    int m_dragPointer = 0;
    // Where the object stood when it was picked up.
    SettledPlacement m_pickedUpFrom;
    platform::CompHandle<KvoObject> m_pickedUpParent;
};

class KvoDragDrop : public KvoDraggable, public IUpdateableComponent {
public:
    KvoDragDrop();
    ~KvoDragDrop() override;

    platform::NodeRef m_dropTarget;
    float m_snapBackDuration = 0.f;
    bool m_hasSuccessDropEv = false;
    BaseSenderEv m_successDropEv;

    template <class V>
    void Fields(V& f) {
        KvoDraggable::Fields(f);
        f("m_dropTarget", m_dropTarget);
        f("m_snapBackDuration", m_snapBackDuration);
        f("m_hasSuccessDropEv", m_hasSuccessDropEv);
        f("m_successDropEv", m_successDropEv);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    void OnEndSwipe(const UI::SwipeEventData& ev) override;
    // Advances the glide back; the owner's tween player has no part in it.
    void UpdateComponent(float dt) override;
    // Only while it slides back.
    bool HasFrameWork() const override { return m_snapBackTween != nullptr; }

    bool IsGlidingBack() const { return m_snapBackTween != nullptr; }
    // While gliding back: where it lands; in a finger, as a draggable.
    std::optional<SettledPlacement> SettledPlace() const override;
    KvoObject* OriginParent() const;

private:
    platform::CompHandle<KvoObject> m_originParent;
    platform::Vec2 m_originPos;
    std::unique_ptr<Tween::CTweenMove> m_snapBackTween;
};

}  // namespace Mirovan::Kivo
