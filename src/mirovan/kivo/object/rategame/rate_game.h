// What scene components ask of the rate-the-game prompt. The prompt itself belongs to the game's layer;
// the engine's system that implements this is the one the components find.
#pragma once

namespace Mirovan::Kivo {

class IRateGame {
public:
    virtual ~IRateGame() = default;
    // Counts one play moment towards the prompt.
    virtual void AddCount() = 0;
    // Whether the count has reached the prompt's threshold.
    virtual bool IsExceedCounter() const = 0;
    // Opens the prompt unless the player has answered; with checkCounter, only once the count is there.
    virtual void Show(bool checkCounter) = 0;
};

}  // namespace Mirovan::Kivo
