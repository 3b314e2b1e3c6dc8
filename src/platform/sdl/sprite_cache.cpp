/*
 * Turns sprite names into SDL textures on demand and keeps the books on their decoded bytes. Get
 * stamps the name's slot with a growing clock, then returns the held texture, loads the content
 * file, or asks the image service when the name is a run-time one. Both loading paths make room
 * first, by evicting the textures with the oldest stamps, and add their bytes to m_held only once
 * the texture exists. Eviction destroys the texture but leaves the slot in the map, so its size
 * and failure mark outlive it.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL.h>

#include <cctype>
#include <cstddef>

#include "platform/sdl/image_codec.h"
#include "platform/sdl/media_file.h"
#include "platform/services/image_service.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace platform::sdl {

namespace {

// A sprite name is a plain file name without its extension.
bool IsPlainName(const std::string& name) {
    // The character set leaves out slashes, and a leading dot is refused, so the path built in
    // Load stays directly inside the sprites folder.
    if (name.empty() || name.front() == '.' || name.size() > 200) return false;
    // Read as unsigned char because std::isalnum is undefined for negative values, which bytes of
    // 128 and up would be where char is signed.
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
    // Erasing the slots also forgets failure marks, so a name that failed is tried, and reported,
    // again. m_serials keeps counting, so textures made later never repeat an earlier serial.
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

bool SpriteCache::AllOpaque(const unsigned char* rgba, int width, int height, int pitch) {
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, which may exceed width * 4 when rows are padded; alpha is the
        // fourth byte of each pixel.
        const unsigned char* row = rgba + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

size_t SpriteCache::BytesOf(const Sprite& s) {
    return static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4;
}

const SpriteCache::Sprite* SpriteCache::Get(const std::string& name) const {
    // Creates an empty slot for a name not seen before. References into a std::map survive later
    // insertions, so the slot stays put while it is being loaded.
    Sprite& slot = m_sprites[name];
    slot.lastUsed = ++m_clock;
    if (ImageService::IsRuntimeSpriteName(name)) return LoadRuntime(name, slot);
    if (slot.texture) return &slot;
    if (slot.failed) return nullptr;
    return Load(name, slot);
}

void SpriteCache::MakeRoom(size_t incoming, const Sprite* keep) const {
    // With a budget of 256 MiB and 254 held, a 1024 x 1024 sprite (4 MiB) would reach 258, so the
    // oldest go until at most 252 are held.
    while (m_held + incoming > m_budget) {
        Sprite* oldest = nullptr;
        for (auto& [name, s] : m_sprites)
            if (s.texture && &s != keep && (!oldest || s.lastUsed < oldest->lastUsed)) oldest = &s;
        // Nothing is left to evict: the caller still loads its sprite, so a single one larger than
        // the budget is held alone, over it.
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
    // The first extension that exists decides: only a missing file moves on to the next, while one
    // refused or undecodable ends the search.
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
        // Frees the file's compressed bytes before the texture is made, so the two are not held
        // together.
        bytes = std::string();
        if (!surface) {
            Log::Error("sprite " + path + ": " + error);
            return nullptr;
        }
        SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, surface);
        slot.width = surface->w;
        slot.height = surface->h;
        // Worked out once per load: the renderer leaves out what such a sprite hides.
        slot.opaque = AllOpaque(static_cast<const unsigned char*>(surface->pixels), surface->w, surface->h,
                                surface->pitch);
        SDL_FreeSurface(surface);
        if (!tex) {
            Log::Error("sprite " + path + ": cannot make a texture: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        slot.texture = tex;
        // A reload after eviction gets a new serial, so copies keyed by it, as in
        // StretchedTextures, are not matched to the new texture.
        slot.serial = ++m_serials;
        slot.failed = false;
        m_held += BytesOf(slot);
        return &slot;
    }
    Log::Error("sprite \"" + name + "\": no image under " + m_root + "/sprites");
    return nullptr;
}

void SpriteCache::Drop(Sprite& slot) const {
    if (!slot.texture) return;
    SDL_DestroyTexture(slot.texture);
    slot.texture = nullptr;
    m_held -= BytesOf(slot);
}

const SpriteCache::Sprite* SpriteCache::LoadRuntime(const std::string& name, Sprite& slot) const {
    const IImageService* images = Services::Get().images;
    uint64_t version = 0;
    const auto picture = images ? images->SpritePicture(name, version) : nullptr;
    if (!picture) {
        // Not made (yet), or gone: nothing to draw, and nothing to report.
        Drop(slot);
        return nullptr;
    }
    if (slot.texture && slot.version == version) return &slot;
    // Must come before the slot takes the new picture's size: the bytes given back are computed
    // from the old width and height.
    Drop(slot);
    MakeRoom(static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4, &slot);
    SDL_Texture* tex = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         picture->width, picture->height);
    if (!tex || SDL_UpdateTexture(tex, nullptr, picture->rgba.data(), picture->width * 4) != 0) {
        if (tex) SDL_DestroyTexture(tex);
        Log::Error("sprite \"" + name + "\": cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    slot.texture = tex;
    slot.serial = ++m_serials;
    slot.width = picture->width;
    slot.height = picture->height;
    slot.opaque = AllOpaque(picture->rgba.data(), picture->width, picture->height, picture->width * 4);
    slot.version = version;
    slot.failed = false;
    m_held += BytesOf(slot);
    return &slot;
}

bool SpriteCache::NativeSize(const std::string& sprite, Vec2& size) const {
    // An evicted sprite still knows its size: no need to load it for that.
    auto it = m_sprites.find(sprite);
    // Run-time names always go through Get, since a new version of the picture may have another
    // size.
    const Sprite* s = !ImageService::IsRuntimeSpriteName(sprite) && it != m_sprites.end() &&
                              !it->second.failed && it->second.width > 0
                          ? &it->second
                          : Get(sprite);
    if (!s) return false;
    size = {static_cast<float>(s->width), static_cast<float>(s->height)};
    return true;
}

}  // namespace platform::sdl
