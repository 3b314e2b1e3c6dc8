/*
 * Walks every root of the world for game controllers, either to save each of them or to hash the
 * play state of the first one found.
 */
#include "app/save_on_exit.h"

#include <string>

#include "mirovan/kivo/controllers/game_controller.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

// The answer counts successes alone: with two controllers of which one fails, it is 1 and the line
// of success is left out.
int SaveOpenPlayScenes(platform::World& world, const char* why) {
    int saved = 0;
    int failed = 0;
    for (platform::SceneNode* root : world.AllRoots())
        for (Mirovan::Kivo::KvoGameController* controller :
             root->GetComponentsInChildren<Mirovan::Kivo::KvoGameController>())
            (controller->Save() ? saved : failed) += 1;
    // A failed save has been logged by the serializer; it is never followed by a line of success.
    if (saved && !failed) platform::Log::Info(std::string("saved the open play scene ") + why);
    return saved;
}

int SaveOnAppEvent(platform::World& world, platform::AppEvent event) {
    return SaveOpenPlayScenes(world, platform::AppEventReason(event));
}

uint64_t TextHash(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    // The bytes are taken as unsigned, since a signed char above 127 would widen with its high
    // bits set and change the hash.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// An empty play state still hashes to the non-zero start value, which keeps it apart from the 0
// for no controller.
uint64_t PlayStateHash(platform::World& world) {
    for (platform::SceneNode* root : world.AllRoots())
        for (Mirovan::Kivo::KvoGameController* controller :
             root->GetComponentsInChildren<Mirovan::Kivo::KvoGameController>())
            return TextHash(controller->PlayStateText());
    return 0;
}

}  // namespace Luntor::Kivo
