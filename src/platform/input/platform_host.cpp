#include "platform/input/platform_host.h"

namespace platform {

PlatformHost::PlatformHost(const std::string& contentRoot, const std::string& dataRoot,
                           const Services& backendServices)
    : m_content(contentRoot), m_data(dataRoot), m_services(WithHostServices(backendServices, *this)) {}

PlatformHost::~PlatformHost() {
    // Scene content goes while the services are still installed: components may save or stop sounds.
    m_world.Clear();
}

Services PlatformHost::WithHostServices(Services services, PlatformHost& host) {
    services.keyboard = &host;
    services.textResources = &host.m_content;
    services.dataFolder = &host.m_data;
    if (!services.onlineServices) services.onlineServices = &host.m_online;
    if (!services.web) services.web = &host.m_web;
    if (!services.images) services.images = &host.m_images;
    return services;
}

void PlatformHost::Frame(float dt) {
    if (m_script) m_script->PlayUntil(m_world.Time() - m_scriptStart);
    m_down = m_pending;
    m_pending.fill(false);
    m_world.Frame(dt);
    m_down.fill(false);
    m_online.Poll();
    // After the frame: what a request answers is taken in a later frame, never in the one that asked.
    m_web.Step();
}

bool PlatformHost::PlayScriptFile(const std::string& path, std::string& error) {
    PointerScriptRead read = ReadPointerScriptFile(path);
    error = read.error;
    if (!read.ok()) return false;
    PlayScript(std::move(read.script));
    return true;
}

void PlatformHost::PlayScript(PointerScript script) {
    m_script = std::make_unique<PointerScriptPlayer>(std::move(script), m_pointers, m_world);
    m_scriptStart = m_world.Time();
}

}  // namespace platform
