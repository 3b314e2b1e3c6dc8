/*
 * Start checks the environment name and leaves it pending; the next Poll turns it into the started
 * one.
 */
#include "platform/services/online_services.h"

#include "platform/services/log.h"

namespace platform {

bool LocalOnlineServices::Start(const std::string& environment, std::string& error) {
    if (environment.empty()) {
        error = "online services: no environment name given";
        return false;
    }
    Log::Info("online services: starting for environment " + environment);
    m_pending = environment;
    return true;
}

void LocalOnlineServices::Poll() {
    if (m_pending.empty()) return;
    m_started = std::move(m_pending);
    // A moved-from string has unspecified contents; clearing it keeps the next Poll from starting
    // again.
    m_pending.clear();
    Log::Info("online services: started for environment " + m_started + " (no service provider)");
}

}  // namespace platform
