/*
 * Gives the object its sorting height from its own y and its footprint's height, and brings its
 * node to the front of its siblings on request.
 */
#include "mirovan/kivo/object/layerable/kvo_layerable.h"

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoLayerable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    // Looked up once; changing m_layerableArea afterwards has no effect.
    m_layerArea = m_layerableArea.Get();
    if (!m_layerArea)
        platform::Log::Error("layerable of " + (Owner() ? Owner()->ObjectId() : std::string("?")) +
                             ": no layer area node; the object is sorted by its position alone");
}

float KvoLayerable::Pivot() const {
    platform::SceneNode* node = NodeOf(Owner());
    if (!node) return 0.f;
    // An owner at y 200 with a footprint 60 high sorts at 170.
    const float halfHeight = m_layerArea ? NodeRectExtensions::Height(m_layerArea) / 2.f : 0.f;
    return NodeRectExtensions::Y(node) - halfHeight;
}

void KvoLayerable::SortLayer() {
    // When several siblings are sorted, the call made last ends up in front.
    if (platform::SceneNode* node = NodeOf(Owner())) node->SetAsLastSibling();
}

}  // namespace Mirovan::Kivo
