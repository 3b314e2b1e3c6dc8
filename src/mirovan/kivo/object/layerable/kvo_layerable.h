// Depth on the stage: an object with a layerable is drawn in front of the free-standing objects whose
// footprints stand higher on the screen. The layer controller sorts them; the footprint node
// (m_layerableArea) belongs to the scene.
#pragma once

#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/content/fields.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Kivo {

class ILayerable : public virtual IComponent {
public:
    virtual platform::SceneNode* LayerArea() const = 0;
    // The height the object is sorted by: lower is drawn in front.
    virtual float Pivot() const = 0;
    // Draws the owner's node in front of its siblings.
    virtual void SortLayer() = 0;
};

class KvoLayerable : public KvoComponentBase, public ILayerable {
public:
    platform::NodeRef m_layerableArea;

    template <class V>
    void Fields(V& f) {
        f("m_layerableArea", m_layerableArea);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;

    platform::SceneNode* LayerArea() const override { return m_layerArea; }
    // The owner's y less half the footprint's height: the footprint's lower edge when it is centred on
    // the object. Without a footprint, the owner's y.
    float Pivot() const override;
    void SortLayer() override;

private:
    platform::SceneNode* m_layerArea = nullptr;
};

}  // namespace Mirovan::Kivo
