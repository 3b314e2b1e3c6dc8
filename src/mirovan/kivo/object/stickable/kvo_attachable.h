// The attach component: on a matching event its object is placed at once under a configured parent
// object and area node, keeping its place on screen, and the entry's event id is saved so that the
// object reloads under the same area. Configuration only; the parent and area belong to the scene.
#pragma once

#include <optional>
#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class KvoAttachable : public KvoComponentActive, public IDataProvider<ParentAreaData> {
public:
    std::vector<AttachEv> m_attachEvs;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_attachEvs", m_attachEvs);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // Attaches on the first matching entry and answers true; false when none matches.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // For this object's own record, saved as attached: the area of the entry that attached it.
    std::optional<ParentAreaData> ProvideData(const SaveObjectData& data) override;
    Answers AnswersFor() const override { return Answers::OwnRecord; }
};

}  // namespace Mirovan::Kivo
