/*
 * Remembers where a pooled object stood and puts it back there. Retain writes back whatever
 * InitPoolItem stored, so the capture has to come first. Without a node, Release and Retain still
 * change the released flag but touch nothing in the scene.
 */
#include "mirovan/kivo/object/poolable/pool_item_data.h"

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

using NRE = NodeRectExtensions;

void PoolItemData::InitPoolItem() {
    KvoObject* item = m_item.Get();
    platform::SceneNode* node = NodeOf(item);
    if (!node) return;
    m_originPos = NRE::Pos(node);
    m_originRotation = NRE::Rotation(node);
    m_originNodeParent = node->Parent() ? node->Parent()->Handle() : platform::NodeHandle();
    m_originParent.Set(item->Parent());
}

void PoolItemData::Release() {
    if (platform::SceneNode* node = NodeOf(m_item.Get())) node->SetActive(true);
    m_isReleased = true;
}

void PoolItemData::Retain(bool showOnStart, platform::SceneNode* fallbackParent) {
    KvoObject* item = m_item.Get();
    platform::SceneNode* node = NodeOf(item);
    m_isReleased = false;
    if (!node) return;
    platform::SceneNode* parent = m_originNodeParent.Get() ? m_originNodeParent.Get() : fallbackParent;
    // Reparented before the place and turn are written, so that they are set under the final
    // parent.
    if (parent && node->Parent() != parent) node->SetParent(parent, false);
    NRE::SetPos(node, m_originPos);
    NRE::SetRotation(node, m_originRotation);
    // Scale is not captured; the object comes back at 1 by 1 whatever it had at the start.
    NRE::SetScale(node, platform::Vec2{1.f, 1.f});
    item->SetParent(m_originParent.Get());
    node->SetActive(showOnStart);
}

}  // namespace Mirovan::Kivo
