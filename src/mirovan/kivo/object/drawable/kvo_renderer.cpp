/*
 * Turns taps on the owning play object into copies of a picture. Set-up subscribes OnTap to the
 * owner's gesture handler and then deactivates the template's node, so each tap has to switch its
 * own copy on. A tap ends without a copy or an event when the component is inactive or when the
 * template or the parent area is missing.
 */
#include "mirovan/kivo/object/drawable/kvo_renderer.h"

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/content/component_registry.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

KvoRenderer::KvoRenderer() = default;
KvoRenderer::~KvoRenderer() = default;

void KvoRenderer::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    if (KvoObject* owner = GestureOwner("renderer", "tapped")) {
        UI::CGestureHandler* gestures = SubscribeGestures(*owner);
        gestures->SetTappable();
        gestures->OnTapListeners.Add(this, [this](platform::Vec2 pos) { OnTap(pos); });
    }
    // The tap listener stays subscribed even with a field missing: OnTap checks both again and
    // returns silently, so this is the only message.
    if (!m_reference || !m_parentArea)
        platform::Log::Error("renderer " + SceneNodeExt::PathOf(*this) +
                             ": needs m_reference and m_parentArea, taps make no copy");
    if (m_reference) m_reference->Node()->SetActive(false);
}

void KvoRenderer::OnTap(platform::Vec2 pos) {
    if (!IsActive()) return;
    platform::ImageView* reference = m_reference.Get();
    platform::SceneNode* parent = m_parentArea.Get();
    if (!reference || !parent) return;
    platform::SceneNode* copy = platform::Instantiate(*reference->Node(), parent, true);
    if (!copy) return;
    copy->SetActive(true);
    copy->SetName("renderer");
    // World space is the screen's pixels: the copy lands on the tap point itself.
    copy->Rect().SetWorldPosition(pos);
    NodeRectExtensions::SetDefaultScale(copy);
    // Reached only once the copy is placed and scaled, so receivers find it finished.
    if (m_hasRenderedEv) BroadcastEvent(m_onRenderedEv);
}

}  // namespace Mirovan::Kivo
