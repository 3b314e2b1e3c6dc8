/*
 * Builds the global systems from their templates once per run, then forwards frames and scene
 * loads to them in template order. The static instance pointer decides which engine is live, and
 * the other callbacks do nothing on an engine that is not. Links and grown-up actions pass through
 * the live engine's policy, or run directly when there is none.
 */
#include "mirovan/core/engine.h"

#include "platform/content/component_registry.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace Mirovan::Core {

MrvEngine* MrvEngine::s_instance = nullptr;

void MrvEngine::Awake() {
    platform::World* world = Node()->GetWorld();
    if (world) world->KeepAcrossLoads(Node());
    if (s_instance) {
        // Another engine is alive (the first scene was entered again): this one goes, the running one stays.
        Node()->Destroy();
        return;
    }
    // Set before the systems are created, so Instance() already answers while InitSystem runs.
    s_instance = this;
    for (size_t i = 0; i < m_systemTemplates.size(); ++i) {
        const platform::SceneNode* tmpl = m_systemTemplates[i].Get();
        if (!tmpl) {
            platform::Log::Error("system template " + std::to_string(i) + " of the engine is empty");
            continue;
        }
        platform::SceneNode* node = platform::Instantiate(*tmpl, Node(), false);
        ISystem* system = node ? node->GetComponent<ISystem>() : nullptr;
        if (!system) {
            platform::Log::Error("system template " + tmpl->Name() + " carries no system");
            continue;
        }
        system->InitSystem();
        m_systems.push_back(system);
    }
    // A separate pass, so that GetSystem finds every created system from within any StartSystem.
    for (ISystem* s : m_systems) s->StartSystem(this);
    if (world) m_loadedListener = world->AddSceneLoadedListener([this](int index) { OnSceneLoaded(index); });
}

void MrvEngine::Update(float dt) {
    if (s_instance != this) return;
    for (ISystem* s : m_systems) s->UpdateSystem(dt);
}

void MrvEngine::OnSceneLoaded(int index) {
    for (ISystem* s : m_systems) s->OnChangeScene(index);
}

void MrvEngine::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here and must not clear the running engine's
    // pointer.
    if (s_instance != this) return;
    if (m_loadedListener && Node()->GetWorld())
        Node()->GetWorld()->RemoveSceneLoadedListener(m_loadedListener);
    s_instance = nullptr;
    m_systems.clear();
    m_linkPolicy = nullptr;
}

void MrvEngine::OpenURLiOS(const std::string& url) {
    // The lambda holds its own copy of url, because the policy may call it long after this call
    // has returned.
    AskGrownUp(url, [url] { OpenNow(url); });
}

void MrvEngine::AskGrownUp(const std::string& what, std::function<void()> act) {
    if (s_instance && s_instance->m_linkPolicy) {
        s_instance->m_linkPolicy(what, std::move(act));
        return;
    }
    if (act) act();
}

void MrvEngine::OpenNow(const std::string& url) {
    platform::Log::Info("ios url");
    if (auto* opener = platform::Services::Get().linkOpener) opener->OpenLink(url);
}

}  // namespace Mirovan::Core
