#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/scene/display.h"
#include "platform/scene/world.h"
#include "platform/sdl/image_codec.h"
#include "platform/sdl/screen_coords.h"
#include "platform/sdl/sprite_blit.h"
#include "platform/sdl/stretched_textures.h"
#include "platform/services/log.h"

namespace platform::sdl {

// Where drawing can land, in SDL coordinates (y down).
struct ScreenBounds {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color ToColor(Rgba c, float alpha) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
}

// A textured rectangle copy with the tint as colour and alpha modulation.
void CopyShape(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const BlitShape& shape,
               SDL_Color color) {
    const SDL_FRect dst{shape.x, shape.y, shape.w, shape.h};
    const int flip = (shape.flipH ? SDL_FLIP_HORIZONTAL : 0) | (shape.flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    SDL_RenderCopyExF(r, tex, src, &dst, shape.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

// A textured quad as a rotated, possibly mirrored rectangle copy (a shear, which scenes do not use, is
// drawn as the nearest rectangle).
void DrawLargeQuad(SDL_Renderer* r, SDL_Texture* tex, const std::array<Vec2, 4>& corners, SDL_Color color,
                   float screenH) {
    CopyShape(r, tex, nullptr, NearestRectangle(corners, screenH), color);
}

// Far larger than the target: a rectangle copy would allocate for all of it in software.
bool IsOversized(double width, double height, const ScreenBounds& target) {
    const double limit = 2.0 * std::max({target.x1 - target.x0, target.y1 - target.y0, 1024.0});
    return width > limit || height > limit;
}

// SDL's software triangle setup overflows for a wide texture drawn large (texture side times the area on
// screen beyond about 2^31): such quads go through the rectangle copy, which has no overflow (and, once
// oversized ones are cut, allocates at most for a few screens).
bool OverflowsTriangles(int texSide, const std::array<Vec2, 4>& corners) {
    const Vec2 u = corners[3] - corners[0];
    const Vec2 up = corners[1] - corners[0];
    const float area = std::fabs(u.x * up.y - u.y * up.x);
    return static_cast<double>(texSide) * area * 4.0 >= 1073741824.0;
}

struct DPoint {
    double x = 0.0;
    double y = 0.0;
};

// The part of a convex polygon inside an axis-aligned rectangle (SDL coordinates).
std::vector<DPoint> ClipPolygon(std::vector<DPoint> poly, const ScreenBounds& r) {
    auto clipEdge = [&poly](auto inside, auto cross) {
        std::vector<DPoint> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const DPoint& a = poly[i];
            const DPoint& b = poly[(i + 1) % poly.size()];
            const bool ina = inside(a), inb = inside(b);
            if (ina) out.push_back(a);
            if (ina != inb) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto atX = [](const DPoint& a, const DPoint& b, double x) {
        return DPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
    auto atY = [](const DPoint& a, const DPoint& b, double y) {
        return DPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
    clipEdge([&](const DPoint& p) { return p.x >= r.x0; }, [&](auto& a, auto& b) { return atX(a, b, r.x0); });
    clipEdge([&](const DPoint& p) { return p.x <= r.x1; }, [&](auto& a, auto& b) { return atX(a, b, r.x1); });
    clipEdge([&](const DPoint& p) { return p.y >= r.y0; }, [&](auto& a, auto& b) { return atY(a, b, r.y0); });
    clipEdge([&](const DPoint& p) { return p.y <= r.y1; }, [&](auto& a, auto& b) { return atY(a, b, r.y1); });
    return poly;
}

// A quad much larger than the target: only its part inside the target is drawn, as triangles in tiles
// small enough that SDL's software triangle setup cannot overflow (texture side times triangle area).
// Nothing here allocates for the quad's full size, however large it is.
void DrawClippedQuad(SDL_Renderer* r, SDL_Texture* tex, int texSide, const std::array<DPoint, 4>& p,
                     SDL_Color color, const ScreenBounds& bounds) {
    // Points as p0 + s * (p3 - p0) + t * (p1 - p0); the texture's u is s and its v is 1 - t.
    const DPoint e1{p[3].x - p[0].x, p[3].y - p[0].y};
    const DPoint e2{p[1].x - p[0].x, p[1].y - p[0].y};
    const double det = e1.x * e2.y - e1.y * e2.x;
    if (!(std::fabs(det) > 1e-9) || !std::isfinite(det)) return;
    const std::vector<DPoint> visible = ClipPolygon({p[0], p[1], p[2], p[3]}, bounds);
    if (visible.size() < 3) return;
    double minX = bounds.x1, minY = bounds.y1, maxX = bounds.x0, maxY = bounds.y0;
    for (const DPoint& q : visible) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    // Texture side times tile area stays under 2^27, half of where the setup overflows.
    const double tile =
        tex ? std::clamp(std::floor(std::sqrt(134217728.0 / std::max(texSide, 1))), 64.0, 1024.0)
            : std::max(maxX - minX, maxY - minY) + 1.0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (double ty = minY; ty < maxY; ty += tile)
        for (double tx = minX; tx < maxX; tx += tile) {
            const ScreenBounds cell{tx, ty, std::min(tx + tile, maxX), std::min(ty + tile, maxY)};
            const std::vector<DPoint> piece = ClipPolygon(visible, cell);
            if (piece.size() < 3) continue;
            const int first = static_cast<int>(vertices.size());
            for (const DPoint& q : piece) {
                const double dx = q.x - p[0].x, dy = q.y - p[0].y;
                const double su = (dx * e2.y - dy * e2.x) / det;
                const double tv = (e1.x * dy - e1.y * dx) / det;
                SDL_Vertex v;
                v.position = {static_cast<float>(q.x), static_cast<float>(q.y)};
                v.color = color;
                v.tex_coord = {static_cast<float>(std::clamp(su, 0.0, 1.0)),
                               static_cast<float>(std::clamp(1.0 - tv, 0.0, 1.0))};
                vertices.push_back(v);
            }
            for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i)
                indices.insert(indices.end(), {first, first + i, first + i + 1});
        }
    if (!indices.empty())
        SDL_RenderGeometry(r, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
}

// A quad from its bottom-left, top-left, top-right and bottom-right screen corners, the texture upright.
// `bounds` is where drawing can land (the target, or its clip rectangle); a quad with a corner that is not
// a finite number, or that lies wholly outside, draws nothing.
void DrawQuad(SDL_Renderer* r, SDL_Texture* tex, const std::array<Vec2, 4>& corners, SDL_Color color,
              float screenH, const ScreenBounds& target, const ScreenBounds& bounds) {
    static constexpr float kUv[4][2] = {{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    std::array<DPoint, 4> p;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (int i = 0; i < 4; ++i) {
        const SdlPoint q = ToSdl(corners[i], screenH);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
        p[i] = {q.x, q.y};
        minX = i == 0 ? q.x : std::min<double>(minX, q.x), maxX = i == 0 ? q.x : std::max<double>(maxX, q.x);
        minY = i == 0 ? q.y : std::min<double>(minY, q.y), maxY = i == 0 ? q.y : std::max<double>(maxY, q.y);
    }
    if (maxX <= bounds.x0 || minX >= bounds.x1 || maxY <= bounds.y0 || minY >= bounds.y1) return;
    int texW = 0, texH = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    if (IsOversized(maxX - minX, maxY - minY, target)) {
        DrawClippedQuad(r, tex, std::max(texW, texH), p, color, bounds);
        return;
    }
    if (tex && OverflowsTriangles(std::max(texW, texH), corners)) {
        DrawLargeQuad(r, tex, corners, color, screenH);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const SdlPoint q = ToSdl(corners[i], screenH);
        v[i].position = {q.x, q.y};
        v[i].color = color;
        v[i].tex_coord = {kUv[i][0], kUv[i][1]};
    }
    SDL_RenderGeometry(r, tex, v, 4, kIndices, 6);
}

ScreenBounds TargetOf(float w, float h) {
    return {0.0, 0.0, w, h};
}

// The target, narrowed to the clip rectangle while one is set.
ScreenBounds BoundsOf(float w, float h, bool clipOn, const int clip[4]) {
    ScreenBounds b = TargetOf(w, h);
    if (!clipOn) return b;
    b.x0 = std::max<double>(b.x0, clip[0]);
    b.y0 = std::max<double>(b.y0, clip[1]);
    b.x1 = std::min<double>(b.x1, clip[0] + clip[2]);
    b.y1 = std::min<double>(b.y1, clip[1] + clip[3]);
    return b;
}

PixelBox PixelsOf(const ScreenBounds& b) {
    return {static_cast<int>(std::floor(b.x0)), static_cast<int>(std::floor(b.y0)),
            static_cast<int>(std::ceil(b.x1)), static_cast<int>(std::ceil(b.y1))};
}

// Where a software copy of a texture stretched to a whole-pixel size comes from: the texture stretched
// beforehand (none for one without a serial number from its owner). `always`: never a stretched copy,
// geometry when there is none (text, whose glyph edges would show the copy's own stepping).
struct Prestretch {
    StretchedTextures* stretched = nullptr;
    uint64_t serial = 0;
    uint64_t frame = 0;
    bool always = false;
};

// Draws a quad as a rectangle copy (a fill without a texture) when that draws what its geometry would;
// false when only geometry can. `clip` is the clip rectangle in force, if any.
bool DrawBlit(SDL_Renderer* r, SDL_Texture* tex, const std::array<Vec2, 4>& corners, SDL_Color color,
              int targetW, int targetH, bool software, const SDL_Rect* clip, const Prestretch& pre) {
    const float screenH = static_cast<float>(targetH);
    BlitShape shape;
    if (!BlitShapeOf(corners, screenH, software, shape)) return false;
    if (!(shape.w > 0.f && shape.h > 0.f)) return true;
    const SDL_FRect dst{shape.x, shape.y, shape.w, shape.h};
    if (!tex) {
        // A turned fill has no rectangle.
        if (shape.angle != 0.0) return false;
        SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(r, &dst);
        return true;
    }
    if (!software) {
        CopyShape(r, tex, nullptr, shape, color);
        return true;
    }
    int texW = 0, texH = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    // Such a quad's geometry is a copy already, of the whole texture at its exact place.
    if (OverflowsTriangles(std::max(texW, texH), corners)) return false;
    const TexelSpan span = SoftwareTexelSpan(texW, texH);
    // The copy reads texels as the geometry would; the renderer's smoothing hint is for accelerated ones.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    const SDL_Rect src{0, 0, span.w, span.h};
    const bool stretched = span.w != static_cast<int>(shape.w) || span.h != static_cast<int>(shape.h);
    // Stretched once beforehand, mirrored as drawn, the copy is unstretched: SDL's fast plain copy, which it
    // cuts exactly at any edge.
    if (stretched && pre.stretched) {
        if (SDL_Texture* whole =
                pre.stretched->Get(tex, pre.serial, static_cast<int>(shape.w), static_cast<int>(shape.h),
                                   shape.flipH, shape.flipV, int64_t{targetW} * targetH, pre.frame)) {
            BlitShape plain = shape;
            plain.flipH = plain.flipV = false;
            CopyShape(r, whole, nullptr, plain, color);
            return true;
        }
    }
    // SDL cuts a stretched copy at a clip edge by rounding where its texels start, and stretches one that
    // crosses the target's edge by another rule: the picture would shift. Geometry keeps them in place.
    const SDL_Rect all{0, 0, targetW, targetH};
    const SDL_Rect& within = clip ? *clip : all;
    if (stretched && (pre.always || dst.x < within.x || dst.y < within.y ||
                      dst.x + dst.w > within.x + within.w || dst.y + dst.h > within.y + within.h))
        return false;
    CopyShape(r, tex, &src, shape, color);
    return true;
}

HAlign HorizontalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return HAlign::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return HAlign::Right;
        default:
            return HAlign::Center;
    }
}

// 1 upper, 0 middle, -1 lower.
int VerticalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight:
            return 1;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::string& contentRoot)
    : m_renderer(renderer),
      m_sprites(renderer, contentRoot),
      m_fonts(contentRoot),
      m_stretched(renderer),
      m_stretchedTexts(renderer) {
    SDL_RendererInfo info;
    m_software =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
    DropTextures();
}

void Renderer::DropTextures() {
    for (auto& [key, e] : m_texts)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_texts.clear();
    m_stretched.Clear();
    m_stretchedTexts.Clear();
    m_sprites.Clear();
}

void Renderer::Draw(const World& world) {
    DrawWorld(world, nullptr);
}

void Renderer::DrawRegions(const World& world, const std::vector<PixelRect>& regions) {
    DrawWorld(world, &regions);
}

void Renderer::DrawWorld(const World& world, const std::vector<PixelRect>* regions) {
    ++m_frame;
    m_stats = {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_screenW = static_cast<float>(w);
    m_screenH = static_cast<float>(h);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
    SDL_SetRenderDrawColor(m_renderer, ToByte(m_clear.r), ToByte(m_clear.g), ToByte(m_clear.b),
                           ToByte(m_clear.a));
    // Regions in SDL's pixels (y down), cut to the target.
    std::vector<std::array<int, 4>> areas;
    if (regions) {
        for (const PixelRect& r : *regions) {
            const int x0 = std::max(r.x0, 0), x1 = std::min(r.x1, w);
            const int y0 = std::max(h - r.y1, 0), y1 = std::min(h - r.y0, h);
            if (x1 > x0 && y1 > y0) areas.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        // Each region is cleared as the whole target is: the clear colour written over what was there.
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(m_renderer, &blend);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        for (const auto& a : areas) {
            const SDL_Rect r{a[0], a[1], a[2], a[3]};
            SDL_RenderFillRect(m_renderer, &r);
        }
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
        if (areas.empty()) return;
    } else {
        SDL_RenderClear(m_renderer);
    }
    FindCovers(world, w, h);
    // A drawable goes into every region in turn; they are disjoint, so each pixel is drawn once.
    const auto intoEachRegion = [&](const auto& draw) {
        if (!regions) return draw();
        for (const auto& a : areas) {
            m_region = a.data();
            draw();
        }
        m_region = nullptr;
    };

    // World transforms are built down the walk from the parent's, instead of walking up for every node.
    struct Level {
        const SceneNode* node;
        Affine2 transform;
        bool drawable;
    };
    std::vector<Level> stack;
    WalkDrawOrder(world, [&](SceneNode& node, const DrawState& state) {
        while (!stack.empty() && stack.back().node != node.Parent()) stack.pop_back();
        const NodeRect& rect = node.Rect();
        const Affine2 transform =
            stack.empty() ? rect.LocalTransform() : stack.back().transform * rect.LocalTransform();
        // A root scaled by nothing, less or a number that is not finite (a broken screen scaler) draws
        // nothing, nor does anything under a transform that is not finite.
        bool drawable = stack.empty()
                            ? rect.LocalScale().x > 0.f && rect.LocalScale().y > 0.f &&
                                  std::isfinite(rect.LocalScale().x) && std::isfinite(rect.LocalScale().y)
                            : stack.back().drawable;
        drawable = drawable && std::isfinite(transform.a) && std::isfinite(transform.b) &&
                   std::isfinite(transform.c) && std::isfinite(transform.d) && std::isfinite(transform.tx) &&
                   std::isfinite(transform.ty);
        if (node.ChildCount() > 0) stack.push_back({&node, transform, drawable});
        if (!drawable) return;
        for (const auto& c : node.Components()) {
            if (const auto* image = dynamic_cast<const ImageView*>(c.get())) {
                intoEachRegion([&] { DrawImage(*image, transform, rect, state); });
            } else if (const auto* label = dynamic_cast<const TextLabel*>(c.get())) {
                intoEachRegion([&] { DrawText(*label, transform, rect, state); });
            }
        }
    });
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
    if (m_frame % 30 == 0) {
        DropStaleText();
        m_stretched.DropStale(m_frame);
        m_stretchedTexts.DropStale(m_frame);
    }
}

bool Renderer::ApplyClip(const DrawState& state) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool on = false;
    if (state.clipped) {
        const SdlPoint topLeft = ToSdl({state.clipMin.x, state.clipMax.y}, m_screenH);
        const SdlPoint bottomRight = ToSdl({state.clipMax.x, state.clipMin.y}, m_screenH);
        x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
        x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
        // SDL reads an empty clip rectangle as no clipping at all: draw nothing instead.
        if (x1 <= x0 || y1 <= y0) {
            ++m_stats.clippedAway;
            return false;
        }
        on = true;
    }
    if (m_region) {
        const int rx1 = m_region[0] + m_region[2], ry1 = m_region[1] + m_region[3];
        x0 = on ? std::max(x0, m_region[0]) : m_region[0], y0 = on ? std::max(y0, m_region[1]) : m_region[1];
        x1 = on ? std::min(x1, rx1) : rx1, y1 = on ? std::min(y1, ry1) : ry1;
        // Its masks' rectangle lies beside this region: nothing of the node lands here.
        if (x1 <= x0 || y1 <= y0) return false;
        on = true;
    }
    if (!on) {
        if (m_clipOn) SDL_RenderSetClipRect(m_renderer, nullptr);
        m_clipOn = false;
        return true;
    }
    const int rect[4] = {x0, y0, x1 - x0, y1 - y0};
    if (!m_clipOn || !std::equal(rect, rect + 4, m_clip)) {
        const SDL_Rect r{rect[0], rect[1], rect[2], rect[3]};
        SDL_RenderSetClipRect(m_renderer, &r);
        std::copy(rect, rect + 4, m_clip);
        m_clipOn = true;
    }
    return true;
}

void Renderer::FindCovers(const World& world, int w, int h) {
    if (m_generalGeometry)
        m_covers = {};
    else
        m_covers.Find(world, m_sprites, w, h);
}

void Renderer::DrawImage(const ImageView& image, const Affine2& world, const NodeRect& rect,
                         const DrawState& state) {
    m_covers.Pass(image);
    const SDL_Color color = ToColor(image.color, state.alpha);
    if (color.a == 0 || !ApplyClip(state)) return;
    const std::array<Vec2, 4> corners = ImageQuad(image, world, rect);
    const ScreenBounds target = TargetOf(m_screenW, m_screenH);
    const ScreenBounds bounds = BoundsOf(m_screenW, m_screenH, m_clipOn, m_clip);
    // An image without a sprite (or whose sprite is missing) draws as a plain rectangle of its tint. Looked
    // up even when nothing of it shows, so that a broken sprite is reported all the same.
    const SpriteCache::Sprite* sprite = image.sprite.empty() ? nullptr : m_sprites.Get(image.sprite);
    SDL_Texture* texture = sprite ? sprite->texture : nullptr;
    if (!m_generalGeometry && LeftOut(corners, bounds)) return;
    ++m_stats.images;
    if (!m_generalGeometry && Blit(texture, sprite ? sprite->serial : 0, corners, color, target)) {
        ++m_stats.blits;
        return;
    }
    DrawQuad(m_renderer, texture, corners, color, m_screenH, target, bounds);
}

bool Renderer::LeftOut(const std::array<Vec2, 4>& corners, const ScreenBounds& bounds) {
    for (const Vec2& c : corners)
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return true;
    const PixelBox touched = OuterPixels(corners, m_screenH).Intersect(PixelsOf(bounds));
    if (touched.Empty()) {
        ++m_stats.offscreen;
        return true;
    }
    if (m_covers.Hides(touched)) {
        ++m_stats.hidden;
        return true;
    }
    return false;
}

bool Renderer::Blit(SDL_Texture* texture, uint64_t serial, const std::array<Vec2, 4>& corners,
                    SDL_Color color, const ScreenBounds& target, StretchedTextures* texts) {
    const PixelBox outer = OuterPixels(corners, m_screenH);
    if (IsOversized(outer.x1 - outer.x0, outer.y1 - outer.y0, target)) return false;
    const SDL_Rect clip{m_clip[0], m_clip[1], m_clip[2], m_clip[3]};
    // Texts are always copied from their stretched texture: a stretched copy's stepping shows on glyph edges.
    StretchedTextures* from = texts ? texts : &m_stretched;
    const Prestretch pre{serial != 0 ? from : nullptr, serial, m_frame, texts != nullptr};
    return DrawBlit(m_renderer, texture, corners, color, static_cast<int>(m_screenW),
                    static_cast<int>(m_screenH), m_software, m_clipOn ? &clip : nullptr, pre);
}

const Renderer::TextEntry* Renderer::TextTexture(const TextLabel& label, int pixelSize, int wrapWidth) {
    std::string key = label.font;
    key += '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(wrapWidth) + '\x1f' +
           std::to_string(static_cast<int>(HorizontalOf(label.alignment))) + '\x1f' + label.text;
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        TextEntry e;
        if (SDL_Surface* s = m_fonts.RenderText(label.text, label.font, pixelSize, wrapWidth,
                                                HorizontalOf(label.alignment))) {
            e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            e.serial = ++m_textSerials;
        }
        it = m_texts.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.texture ? &it->second : nullptr;
}

void Renderer::DrawText(const TextLabel& label, const Affine2& world, const NodeRect& rect,
                        const DrawState& state) {
    if (label.text.empty()) return;
    const SDL_Color color = ToColor(label.color, state.alpha);
    if (color.a == 0) return;
    // Pixels per design unit along the node's own axes: text is rendered at the size it lands on screen.
    const float sx = std::hypot(world.a, world.b);
    const float sy = std::hypot(world.c, world.d);
    if (sx <= 0.f || !std::isfinite(sx) || !std::isfinite(sy)) return;
    // Sizes far beyond what the fonts draw (they cap the pixel size) are cut before they become integers.
    const float pixels = label.fontSize * sy;
    if (!(pixels >= 0.5f)) return;
    const int pixelSize = static_cast<int>(std::lround(std::min(pixels, 1e6f)));
    const Vec2 size = rect.Size();
    const int wrap = size.x > 0.f ? static_cast<int>(std::lround(std::min(size.x * sx, 1e9f))) : 0;
    const TextEntry* text = TextTexture(label, pixelSize, wrap);
    if (!text || !ApplyClip(state)) return;

    const Vec2 mn = rect.RectMin();
    const Vec2 mx = mn + size;
    const Vec2 block{text->width / sx, text->height / sy};
    float x0 = mn.x + (size.x - block.x) * 0.5f;
    if (HorizontalOf(label.alignment) == HAlign::Left) x0 = mn.x;
    if (HorizontalOf(label.alignment) == HAlign::Right) x0 = mx.x - block.x;
    const int v = VerticalOf(label.alignment);
    const float y0 = v > 0 ? mx.y - block.y : v < 0 ? mn.y : mn.y + (size.y - block.y) * 0.5f;
    std::array<Vec2, 4> corners = {world.Apply({x0, y0}), world.Apply({x0, y0 + block.y}),
                                   world.Apply({x0 + block.x, y0 + block.y}),
                                   world.Apply({x0 + block.x, y0})};
    // Unrotated text lands on whole pixels, so glyphs stay sharp.
    if (world.b == 0.f && world.c == 0.f) {
        const Vec2 shift{std::round(corners[1].x) - corners[1].x, std::round(corners[1].y) - corners[1].y};
        for (Vec2& c : corners) c += shift;
    }
    ++m_stats.texts;
    const ScreenBounds target = TargetOf(m_screenW, m_screenH);
    if (!m_generalGeometry && Blit(text->texture, text->serial, corners, color, target, &m_stretchedTexts))
        return;
    DrawQuad(m_renderer, text->texture, corners, color, m_screenH, target,
             BoundsOf(m_screenW, m_screenH, m_clipOn, m_clip));
}

void Renderer::DropStaleText() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

OffscreenRenderer::OffscreenRenderer(int width, int height, const std::string& contentRoot)
    : m_width(std::clamp(width, 1, 16384)), m_height(std::clamp(height, 1, 16384)) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface) m_sdl = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_sdl) {
        Log::Error(std::string("offscreen renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    m_renderer = std::make_unique<Renderer>(m_sdl, contentRoot);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Textures go before the renderer that made them, the renderer before its surface.
    m_renderer.reset();
    if (m_sdl) SDL_DestroyRenderer(m_sdl);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void OffscreenRenderer::Draw(const World& world) {
    if (!m_renderer) return;
    m_renderer->Draw(world);
    SDL_RenderPresent(m_sdl);
}

Rgba OffscreenRenderer::PixelAt(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) return {0.f, 0.f, 0.f, 0.f};
    const int row = static_cast<int>(ToSdl({0.f, static_cast<float>(y)}, static_cast<float>(m_height)).y) - 1;
    const auto* p = static_cast<const Uint8*>(m_surface->pixels) + row * m_surface->pitch + x * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    return m_surface && WritePng(m_surface, path, PngCompression::Fast);
}

bool OffscreenRenderer::SavePngInside(const std::string& root, const std::string& relative) const {
    return m_surface && WritePngInside(m_surface, root, relative, PngCompression::Fast);
}

}  // namespace platform::sdl
