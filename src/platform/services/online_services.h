// The online services of a build without a service provider: a start is accepted and logged, and it
// completes a frame later, as a real start would while the game goes on. Nothing reaches the network.
#pragma once

#include <string>

#include "platform/services/services.h"

namespace platform {

class LocalOnlineServices : public IOnlineServices {
public:
    // Refuses an empty environment name; a second start while one is under way replaces it.
    bool Start(const std::string& environment, std::string& error) override;
    // Completes a start that is under way (the host calls this once per frame).
    void Poll();

    // The environment of the last start that completed; empty before any.
    const std::string& StartedEnvironment() const { return m_started; }

private:
    std::string m_pending;
    std::string m_started;
};

}  // namespace platform
