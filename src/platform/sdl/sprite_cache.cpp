#include "platform/sdl/sprite_cache.h"

#include <SDL.h>

#include <cctype>
#include <fstream>

#include "platform/log.h"
#include "platform/sdl/image_codec.h"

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

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string contentRoot)
    : m_renderer(renderer), m_root(std::move(contentRoot)) {}

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Clear() {
    for (auto& [name, s] : m_sprites)
        if (s.texture) SDL_DestroyTexture(s.texture);
    m_sprites.clear();
}

const SpriteCache::Sprite* SpriteCache::Get(const std::string& name) const {
    auto it = m_sprites.find(name);
    if (it != m_sprites.end()) return it->second.texture ? &it->second : nullptr;
    return Load(name);
}

const SpriteCache::Sprite* SpriteCache::Load(const std::string& name) const {
    Sprite& slot = m_sprites[name];
    if (!IsPlainName(name)) {
        Log::Error("sprite \"" + name + "\": not a plain sprite name");
        return nullptr;
    }
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        const std::string path = m_root + "/sprites/" + name + ext;
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) continue;
        const std::streamoff size = in.tellg();
        if (size < 0 || size > kMaxFileBytes) {
            Log::Error("sprite " + path + ": file too large");
            return nullptr;
        }
        std::string bytes(static_cast<size_t>(size), '\0');
        in.seekg(0);
        if (!in.read(bytes.data(), size)) {
            Log::Error("sprite " + path + ": cannot read the file");
            return nullptr;
        }
        std::string error;
        SDL_Surface* surface = DecodeImage(bytes, kMaxSpriteSide, error);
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
        return &slot;
    }
    Log::Error("sprite \"" + name + "\": no image under " + m_root + "/sprites");
    return nullptr;
}

bool SpriteCache::NativeSize(const std::string& sprite, Vec2& size) const {
    const Sprite* s = Get(sprite);
    if (!s) return false;
    size = {static_cast<float>(s->width), static_cast<float>(s->height)};
    return true;
}

}  // namespace platform::sdl
