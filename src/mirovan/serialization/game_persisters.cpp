#include "mirovan/serialization/game_persisters.h"

#include "mirovan/serialization/json_data_serializer.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Serialization {

GamePersisters::GamePersisters() : m_serializer(std::make_unique<JsonDataSerializer>()) {}

void GamePersisters::InitSystem() {
    m_persisters = Node() ? Node()->GetComponentsInChildren<IPersister<>>() : std::vector<IPersister<>*>{};
    // All are loaded before any is started: a persister may look at another's record when it starts.
    for (IPersister<>* p : m_persisters) p->Init(*m_serializer);
    for (IPersister<>* p : m_persisters) p->StartPersister(*this);
}

void GamePersisters::SaveAll() {
    for (IPersister<>* p : m_persisters) p->Save(*m_serializer);
}

void GamePersisters::ResetPersisters() {
    for (IPersister<>* p : m_persisters) p->Reset(*m_serializer);
}

}  // namespace Mirovan::Serialization
