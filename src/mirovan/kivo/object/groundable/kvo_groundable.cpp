/*
 * Compares a falling object's landing rectangle with that of a ground node and plays the ground's
 * landing sounds, using the sound manager found at set-up.
 */
#include "mirovan/kivo/object/groundable/kvo_groundable.h"

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/rect_ext.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/core/object_sounds.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoGroundable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    // A missing area is only logged here; IsGrounded then answers false.
    if (!m_groundArea.Get())
        platform::Log::Error("groundable of " + (Owner() ? Owner()->ObjectId() : std::string("?")) +
                             ": no ground area node; nothing lands on it");
    m_sfxManager = ObjectSounds::Find(sceneStarter);
}

void KvoGroundable::OnLanded(IGravityable&) {
    ObjectSounds::Play(m_sfxManager, m_landingSfxs);
}

bool KvoGroundable::IsGrounded(const IGravityable& gravityable) const {
    platform::SceneNode* area = m_groundArea.Get();
    if (!area) return false;
    // Both rectangles are in root space, so the ground and the falling object may have different
    // parents.
    return RectExt::Intersects(NodeRectExtensions::RectAgainstRoot(area), gravityable.GroundBound());
}

}  // namespace Mirovan::Kivo
