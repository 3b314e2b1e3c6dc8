#include "platform/sdl/sprite_cache.h"

#include <SDL.h>

#include <cctype>

#include "platform/log.h"
#include "platform/sdl/image_codec.h"
#include "platform/sdl/media_file.h"

namespace platform::sdl {

namespace {

// A sprite name is a plain file name without its extension.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() > 200) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
    return true;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string contentRoot, size_t budgetBytes)
    : m_renderer(renderer), m_root(std::move(contentRoot)), m_budget(budgetBytes) {}

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Clear() {
    for (auto& [name, s] : m_sprites)
        if (s.texture) SDL_DestroyTexture(s.texture);
    m_sprites.clear();
    m_held = 0;
}

size_t SpriteCache::HeldCount() const {
    size_t n = 0;
    for (const auto& [name, s] : m_sprites)
        if (s.texture) ++n;
    return n;
}

bool SpriteCache::IsHeld(const std::string& name) const {
    auto it = m_sprites.find(name);
    return it != m_sprites.end() && it->second.texture != nullptr;
}

size_t SpriteCache::BytesOf(const Sprite& s) {
    return static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4;
}

const SpriteCache::Sprite* SpriteCache::Get(const std::string& name) const {
    Sprite& slot = m_sprites[name];
    slot.lastUsed = ++m_clock;
    if (slot.texture) return &slot;
    if (slot.failed) return nullptr;
    return Load(name, slot);
}

void SpriteCache::MakeRoom(size_t incoming, const Sprite* keep) const {
    while (m_held + incoming > m_budget) {
        Sprite* oldest = nullptr;
        for (auto& [name, s] : m_sprites)
            if (s.texture && &s != keep && (!oldest || s.lastUsed < oldest->lastUsed)) oldest = &s;
        if (!oldest) return;
        SDL_DestroyTexture(oldest->texture);
        oldest->texture = nullptr;
        m_held -= BytesOf(*oldest);
    }
}

const SpriteCache::Sprite* SpriteCache::Load(const std::string& name, Sprite& slot) const {
    // Until it loads, the name counts as failed, so that it is reported only once.
    slot.failed = true;
    if (!IsPlainName(name)) {
        Log::Error("sprite \"" + name + "\": not a plain sprite name");
        return nullptr;
    }
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        const std::string path = m_root + "/sprites/" + name + ext;
        std::string bytes, error;
        const MediaRead read = ReadMediaFile(path, kMaxFileBytes, bytes, error);
        if (read == MediaRead::Missing) continue;
        if (read == MediaRead::Refused) {
            Log::Error("sprite " + path + ": " + error);
            return nullptr;
        }
        const auto header = CheckImage(bytes, kMaxSpriteSide, error);
        if (!header) {
            Log::Error("sprite " + path + ": " + error);
            return nullptr;
        }
        // Room is made before decoding, so the new pixels never come on top of a full budget.
        MakeRoom(static_cast<size_t>(header->width) * static_cast<size_t>(header->height) * 4, &slot);
        SDL_Surface* surface = DecodeImage(bytes, kMaxSpriteSide, error);
        bytes = std::string();
        if (!surface) {
            Log::Error("sprite " + path + ": " + error);
            return nullptr;
        }
        SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, surface);
        slot.width = surface->w;
        slot.height = surface->h;
        SDL_FreeSurface(surface);
        if (!tex) {
            Log::Error("sprite " + path + ": cannot make a texture: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        slot.texture = tex;
        slot.failed = false;
        m_held += BytesOf(slot);
        return &slot;
    }
    Log::Error("sprite \"" + name + "\": no image under " + m_root + "/sprites");
    return nullptr;
}

bool SpriteCache::NativeSize(const std::string& sprite, Vec2& size) const {
    // An evicted sprite still knows its size: no need to load it for that.
    auto it = m_sprites.find(sprite);
    const Sprite* s =
        it != m_sprites.end() && !it->second.failed && it->second.width > 0 ? &it->second : Get(sprite);
    if (!s) return false;
    size = {static_cast<float>(s->width), static_cast<float>(s->height)};
    return true;
}

}  // namespace platform::sdl
