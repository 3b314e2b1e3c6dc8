// Tells the player, once, in the window, that play cannot be kept: when a save has failed (a read-only
// or full data folder), a small banner appears at the top of the screen for a few seconds, above every
// scene, and does not take the pointer. The banner is a root of the world kept across loads; the watcher
// that shows it belongs to the launcher.
#pragma once

#include <string>

#include "platform/scene/world.h"

namespace Luntor::Kivo {

class SaveNotice {
public:
    static constexpr float kShownFor = 8.f;
    static constexpr const char* kNodeName = "SaveNotice";

    // The text names the folder the game could not write to.
    explicit SaveNotice(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {}

    // Once a frame: shows the banner the first time a save of the open play scene has failed, and takes
    // it away after kShownFor seconds.
    void Update(platform::World& world, float dt);
    bool Shown() const { return m_shown; }
    std::string Text() const;

private:
    std::string m_dataFolder;
    bool m_shown = false;
    float m_age = 0.f;
    platform::NodeHandle m_banner;
};

}  // namespace Luntor::Kivo
