// What every backend runs the game on: the World, its pointer event system, the key latch behind the
// key-down test, the content and data folders, an optional pointer script, and the platform services,
// installed while the host lives. A backend owns one host and brings the services that are its own (sprites,
// clock and random, links, text shaping, sound); the host adds its keyboard, text resources, data folder and
// online services, web requests and images. It lives in platform/input/ because it owns the pointer event
// system.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/content/content_folder.h"
#include "platform/input/pointer_event_system.h"
#include "platform/input/pointer_script.h"
#include "platform/scene/world.h"
#include "platform/services/curl_web_requests.h"
#include "platform/services/file_data_folder.h"
#include "platform/services/host_web_requests.h"
#include "platform/services/image_service.h"
#include "platform/services/online_services.h"
#include "platform/services/services.h"

namespace platform {

class PlatformHost : public IKeyboard {
public:
    // The folders as the backend resolved them. Of `backendServices`, the keyboard, text resources and data
    // folder are replaced by the host's own; the rest must outlive the host.
    PlatformHost(const std::string& contentRoot, const std::string& dataRoot,
                 const Services& backendServices);
    ~PlatformHost() override;
    PlatformHost(const PlatformHost&) = delete;
    PlatformHost& operator=(const PlatformHost&) = delete;

    World& GetWorld() { return m_world; }
    PointerEventSystem& Pointers() { return m_pointers; }
    ContentFolder& Content() { return m_content; }
    FileDataFolder& Data() { return m_data; }

    // A key pressed between frames is down during the next frame only.
    void PressKey(Key key) { m_pending[static_cast<size_t>(key)] = true; }
    bool IsKeyDown(Key key) const override { return m_down[static_cast<size_t>(key)]; }

    // One frame of dt seconds: the script's pointer events that are due, then the world's frame with the
    // keys pressed since the last one down.
    void Frame(float dt);

    // Plays a script from now on, its times counted from this frame. A script that cannot be read plays
    // nothing (and any script playing goes on): false, with the reader's message in `error`.
    bool PlayScriptFile(const std::string& path, std::string& error);
    void PlayScript(PointerScript script);
    bool ScriptPlaying() const { return m_script && !m_script->Done(); }

    // The online services installed when the backend brings none; a start completes at the next frame.
    LocalOnlineServices& OnlineServices() { return m_online; }
    // Web requests, stepped after every frame; and the pictures and run-time sprites of both backends.
    HostWebRequests& Web() { return m_web; }
    ImageService& Images() { return m_images; }

private:
    static Services WithHostServices(Services services, PlatformHost& host);

    ContentFolder m_content;
    FileDataFolder m_data;
    LocalOnlineServices m_online;
    HostWebRequests m_web;
    ImageService m_images;
    World m_world;
    // After the world: it goes first and holds only weak handles into it.
    PointerEventSystem m_pointers{m_world};
    // After the pointer system, which it presses.
    std::unique_ptr<PointerScriptPlayer> m_script;
    double m_scriptStart = 0.0;
    std::array<bool, static_cast<size_t>(Key::Count)> m_pending{};
    std::array<bool, static_cast<size_t>(Key::Count)> m_down{};
    // Last: installed once everything it points at is there, and the first to go, right after the
    // destructor has cleared the scene while the services were still in place.
    ServiceScope m_services;
};

}  // namespace platform
