// Clones of one picture shown on demand: the template image and m_maxCount - 1 copies of its node under
// m_cloneArea (named after it: Sticker1, Sticker2, ...) start hidden; each clone event shows the next one
// with the sprite named by the event, each undo event hides the one shown last. Nothing is saved: a new
// visit starts with every clone hidden. The copies belong to the scene; the stacks hold them weakly.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mirovan/generics/value_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/content/fields.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/display.h"

namespace Mirovan::Kivo {

class KvoCloneable : public KvoComponentActive {
public:
    // More slots than this are refused: a scene file's slip of the finger must not copy a node a million
    // times.
    static constexpr int32_t kMaxSlots = 256;

    platform::CompRef<platform::ImageView> m_reference;
    platform::NodeRef m_cloneArea;
    std::vector<SpriteData> m_spriteData;
    int32_t m_maxCount = 0;
    std::vector<BaseReceiverEv> m_cloneEvs;
    std::vector<BaseReceiverEv> m_undoEvs;
    // A copy made for a drop shows where the dropped object was let go, at its size there (a sticker put on
    // a mirror stays where it was put); other copies stand where the template stands.
    bool m_placeAtDrop = false;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_reference", m_reference);
        f("m_cloneArea", m_cloneArea);
        f("m_spriteData", m_spriteData);
        f("m_maxCount", m_maxCount);
        f("m_cloneEvs", m_cloneEvs);
        f("m_undoEvs", m_undoEvs);
        f("m_placeAtDrop", m_placeAtDrop);
    }

    // Builds the sprite map and the slots, every one hidden, the last copy on top of the hidden stack.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // A clone receiver shows one clone; only when none matched, every matching undo receiver hides one.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // Hidden clones, the next to show last.
    const std::vector<platform::CompHandle<platform::ImageView>>& Hidden() const { return m_items; }
    // Shown clones, the most recent last.
    const std::vector<platform::CompHandle<platform::ImageView>>& Shown() const { return m_released; }

private:
    // Puts a copy where a drop was let go, at the dropped object's size on the screen.
    static void PlaceAt(platform::SceneNode& copy, const DropSenderEv& drop);
    void BuildSlots();

    std::map<std::string, std::string> m_sprites;
    std::vector<platform::CompHandle<platform::ImageView>> m_items;
    std::vector<platform::CompHandle<platform::ImageView>> m_released;
};

}  // namespace Mirovan::Kivo
