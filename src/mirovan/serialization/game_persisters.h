// The persister registry, a global system: at start-up it finds every persister on its node and below
// (inactive ones included, depth first), initialises them all and then starts them, so every record is in
// memory before any system starts. It owns the serializer; the persisters belong to their nodes.
#pragma once

#include <memory>
#include <vector>

#include "mirovan/core/system.h"
#include "mirovan/serialization/data_serializer.h"
#include "mirovan/serialization/persister.h"
#include "platform/scene/component.h"

namespace Mirovan::Serialization {

class GamePersisters : public platform::Component, public Core::ISystem {
public:
    GamePersisters();

    // Found at initialisation, in depth-first order (node before children, components in order).
    std::vector<IPersister<>*> m_persisters;
    std::unique_ptr<IDataSerializer> m_serializer;

    void InitSystem() override;
    void StartSystem(Core::MrvEngine*) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    // The first persister that is a T, or none.
    template <class T>
    T* GetPersister() const {
        for (IPersister<>* p : m_persisters)
            if (auto* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }
    // Save on every persister, in order.
    void SaveAll();
    // Reset on every persister, in order.
    void ResetPersisters();

    IDataSerializer& Serializer() { return *m_serializer; }
    // Replaces the serializer (before InitSystem); tests pass one over a folder of their own.
    void SetSerializer(std::unique_ptr<IDataSerializer> serializer) {
        if (serializer) m_serializer = std::move(serializer);
    }
};

}  // namespace Mirovan::Serialization
