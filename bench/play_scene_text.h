// The smallest play scene a benchmark plays in: an engine with the play-state persister and the play system,
// a game controller and its starter, and the given objects under /Canvas/Main (the main screen and object
// root).
#pragma once

#include <string>

inline std::string PlaySceneText(const std::string& objects) {
    return R"({"nodes": [
  {"name": "Engine", "components": [{"type": "MrvEngine", "m_systemTemplates": [
    {"name": "Persisters", "components": [{"type": "GamePersisters"}], "children": [{"name": "P", "components": [{"type": "KvoPersister"}]}]},
    {"name": "Play", "components": [{"type": "KvoSystem"}]}]}]},
  {"name": "Canvas", "components": [{"type": "ScreenScaler"}], "children": [
    {"name": "Controller", "components": [{"type": "KvoGameController", "m_screenId": "bench", "m_mainScreen": "/Canvas/Main", "m_objectRoot": "/Canvas/Main"}]},
    {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["/Canvas/Controller"]}]},
    {"name": "Main", "children": [)" +
           objects + R"(]}]}]})";
}
