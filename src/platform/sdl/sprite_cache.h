// The sprites of the content folder (content/sprites/<name>.png, .jpg or .jpeg) as textures of one
// SDL_Renderer, loaded on first use and kept within a budget of decoded bytes: past it, the sprites drawn
// least recently are dropped (and loaded again when next drawn). Also answers the sprites' native sizes
// to the platform. Sprites made at run time (names starting with '@') come from the platform's image
// service instead of the folder. Owns its textures; it must go before the renderer they were made on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/services/services.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class SpriteCache : public ISpriteProvider {
public:
    // Sides larger than this are refused for content sprites (64 MiB decoded at most).
    static constexpr int kMaxSpriteSide = 4096;
    // A sprite file larger than this on disk is refused unread.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;
    // Decoded bytes (4 a pixel) of all the sprites kept at once.
    static constexpr size_t kDefaultBudgetBytes = size_t{256} << 20;

    SpriteCache(SDL_Renderer* renderer, std::string contentRoot, size_t budgetBytes = kDefaultBudgetBytes);
    ~SpriteCache() override;
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // The draw it was last asked for; the smallest goes first when over the budget.
        uint64_t lastUsed = 0;
        // A name that failed stays failed (reported once); an evicted one is loaded again.
        bool failed = false;
        // For a run-time sprite: the picture's version the texture was made from.
        uint64_t version = 0;
        // Every pixel fully opaque: drawn at full alpha, nothing behind it shows.
        bool opaque = false;
        // Which texture this is, never the same for two textures the cache made (an address can be).
        uint64_t serial = 0;
    };

    // The sprite of that name, or none (logged once per name) when no readable image carries it. The
    // answer stays valid until the next Get, which may evict it.
    const Sprite* Get(const std::string& name) const;
    bool NativeSize(const std::string& sprite, Vec2& size) const override;
    // Drops every texture (they are loaded again on demand).
    void Clear();

    // Decoded bytes of the textures held now, and how many there are.
    size_t HeldBytes() const { return m_held; }
    size_t HeldCount() const;
    size_t BudgetBytes() const { return m_budget; }
    // Whether the sprite's texture is held now (without counting as a use).
    bool IsHeld(const std::string& name) const;

private:
    const Sprite* Load(const std::string& name, Sprite& slot) const;
    // A sprite made at run time (platform/services/image_service.h), made again when its picture changes.
    const Sprite* LoadRuntime(const std::string& name, Sprite& slot) const;
    void Drop(Sprite& slot) const;
    // Drops least recently used textures until `incoming` more bytes fit in the budget.
    void MakeRoom(size_t incoming, const Sprite* keep) const;
    static size_t BytesOf(const Sprite& s);
    // Whether every pixel of RGBA32 rows (4 bytes a pixel, `pitch` bytes a row) has full alpha.
    static bool AllOpaque(const unsigned char* rgba, int width, int height, int pitch);

    SDL_Renderer* m_renderer;
    std::string m_root;
    size_t m_budget;
    mutable std::map<std::string, Sprite> m_sprites;
    mutable size_t m_held = 0;
    mutable uint64_t m_clock = 0;
    mutable uint64_t m_serials = 0;
};

}  // namespace platform::sdl
