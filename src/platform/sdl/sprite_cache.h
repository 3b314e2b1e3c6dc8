// The sprites of the content folder (content/sprites/<name>.png, .jpg or .jpeg) as textures of one
// SDL_Renderer, loaded on first use and kept. Also answers the sprites' native sizes to the platform.
// Owns its textures; it must go before the renderer they were made on.
#pragma once

#include <map>
#include <string>

#include "platform/services.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class SpriteCache : public ISpriteProvider {
public:
    // Sides larger than this are refused for content sprites.
    static constexpr int kMaxSpriteSide = 4096;
    static constexpr long kMaxFileBytes = 32l << 20;

    SpriteCache(SDL_Renderer* renderer, std::string contentRoot);
    ~SpriteCache() override;
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // The sprite of that name, or none (logged once per name) when no readable image carries it.
    const Sprite* Get(const std::string& name) const;
    bool NativeSize(const std::string& sprite, Vec2& size) const override;
    // Drops every texture (they are loaded again on demand).
    void Clear();

private:
    const Sprite* Load(const std::string& name) const;

    SDL_Renderer* m_renderer;
    std::string m_root;
    // A name that failed stays in the map with no texture, so it is reported once.
    mutable std::map<std::string, Sprite> m_sprites;
};

}  // namespace platform::sdl
