// Shows on one image the sprite at a (key, value) place of a two-level table: a dress-up piece with a
// key per garment kind and a value per colour, say. An event whose name is a key or a value picks it,
// another steps the key along a list; both go into the object's save record. The image is the scene's
// and is held weakly.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "mirovan/kivo/object/arrayable/array_image_data.h"
#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"
#include "platform/scene/display.h"

namespace Mirovan::Kivo {

class KvoArrayable : public KvoComponentActive {
public:
    std::vector<ArrayableEv> m_keyEvs;
    std::vector<ArrayableEv> m_valueEvs;
    std::vector<SelectArrayEv> m_selectKeyEvs;
    platform::CompRef<platform::ImageView> m_target;
    std::vector<ArrayImageData> m_keyData;
    float m_maxSize = 0.f;
    std::string m_defaultKeyId;
    std::string m_defaultValueId;
    float m_onAppearAlpha = 1.f;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_keyEvs", m_keyEvs);
        f("m_valueEvs", m_valueEvs);
        f("m_selectKeyEvs", m_selectKeyEvs);
        f("m_target", m_target);
        f("m_keyData", m_keyData);
        f("m_maxSize", m_maxSize);
        f("m_defaultKeyId", m_defaultKeyId);
        f("m_defaultValueId", m_defaultValueId);
        f("m_onAppearAlpha", m_onAppearAlpha);
    }

    // Starts at the default key and value, builds the table and shows its sprite (only the sprite).
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // Key receivers, then value receivers, then key lists; the first match ends it. True on a match.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Back to the configured activity, alpha and scale; key, value and sprite stay.
    void Reinit() override;
    // The saved key, then the saved value, then the saved key list's position.
    void OnLoaded() override;

    const std::string& Key() const { return m_key; }
    const std::string& Value() const { return m_value; }

private:
    // Shows the sprite at (Key, Value) when the table has one; after start also its size limit and alpha.
    void Render(bool isInit);
    void SaveKey();

    // Keys and values compared exactly.
    std::map<std::string, std::map<std::string, std::string>> m_collections;
    platform::Vec2 m_originScale{1.f, 1.f};
    float m_originAlpha = 1.f;
    std::string m_key;
    std::string m_value;
};

}  // namespace Mirovan::Kivo
