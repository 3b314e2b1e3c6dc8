// The one engine of a run: a component on a node of the first scene that creates the global systems
// from their templates, drives them every frame and tells them of every scene load. Owns the systems'
// nodes (children of its own node) and the global messenger.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mirovan/core/system.h"
#include "mirovan/generics/messenger.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Mirovan::Core {

class MrvEngine : public platform::Component {
public:
    // Node descriptions, each carrying one ISystem component.
    std::vector<platform::NodeTemplate> m_systemTemplates;

    template <class V>
    void Fields(V& f) {
        f("m_systemTemplates", m_systemTemplates);
    }

    // The live engine, or none before the first engine is created.
    static MrvEngine* Instance() { return s_instance; }

    // The first system that is a T, in template order.
    template <class T>
    T* GetSystem() const {
        for (ISystem* s : m_systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    const std::vector<ISystem*>& Systems() const { return m_systems; }

    void AddGlobalObserver(Generic::IObserver<>* observer) { m_globalMessenger.AddObserver(observer); }
    void RemoveGlobalObserver(Generic::IObserver<>* observer) { m_globalMessenger.RemoveObserver(observer); }
    template <class T>
    void BroadcastGlobalEvent(const T& ev) {
        m_globalMessenger.BroadcastMessage(ev);
    }

    // Decides what becomes of a link: `open` opens it (and writes the link's log line); the policy may
    // call it at once, later, or never.
    using LinkPolicy = std::function<void(const std::string& url, std::function<void()> open)>;

    // Every link the game opens goes through here: to the live engine's link policy when one is set,
    // otherwise straight out.
    static void OpenURLiOS(const std::string& url);
    // What only a grown-up may do (accepting the terms, leaving the game) is asked of the same policy as
    // a link, named by `what`; without a policy it is done at once.
    static void AskGrownUp(const std::string& what, std::function<void()> act);
    // An empty policy opens every link at once. The policy goes with the engine.
    void SetLinkPolicy(LinkPolicy policy) { m_linkPolicy = std::move(policy); }

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(int index);
    static void OpenNow(const std::string& url);

    static MrvEngine* s_instance;
    std::vector<ISystem*> m_systems;
    Generic::CMessenger m_globalMessenger;
    int m_loadedListener = 0;
    LinkPolicy m_linkPolicy;
};

}  // namespace Mirovan::Core
