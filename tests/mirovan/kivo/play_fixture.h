// Test support for play scenes: a headless world whose first scene holds an engine with the persister
// registry, the play-state persister and the play system, and a canvas with a game controller over a
// main node that holds the objects given as JSON.
#pragma once

#include <string>

#include "app/component_catalog.h"
#include "platform/headless/scripted_pointer.h"
#include "support/test_scene.h"

namespace testing_support {

inline void RegisterPlayComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAllForTests();
    Luntor::Kivo::RegisterAllComponents(platform::ComponentRegistry::Global());
}

// A play scene whose main node holds the given children (a JSON list of node descriptions).
inline std::string PlayScene(const std::string& objects, const std::string& screenId = "room") {
    return R"({"nodes": [
  {"name": "Engine", "components": [{"type": "MrvEngine", "m_systemTemplates": [
    {"name": "Persisters", "components": [{"type": "GamePersisters"}],
     "children": [{"name": "PlayState", "components": [{"type": "KvoPersister"}]}]},
    {"name": "Play", "components": [{"type": "KvoSystem"}]}
  ]}]},
  {"name": "Canvas", "components": [{"type": "ScreenScaler", "referenceResolution": [1280, 720], "match": 0}],
   "children": [
    {"name": "Controller", "components": [{"type": "KvoGameController", "m_screenId": ")" +
           screenId +
           R"(", "m_mainScreen": "/Canvas/Main", "m_objectRoot": "/Canvas/Main", "m_layerGroup": "/Canvas/Main"}]},
    {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["/Canvas/Controller"]}]},
    {"name": "Main", "rect": {"size": [1280, 720]}, "children": )" +
           objects + R"(}
  ]}
]})";
}

}  // namespace testing_support
