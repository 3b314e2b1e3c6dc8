// The painting kit of the sprite tool: colours, signed distances of shapes (negative inside), light and
// gloss, and rendering a painter into a surface with 4x4 samples per pixel, so edges are smooth and every
// run gives the same bytes.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace sprite_paint {

inline constexpr double kPi = 3.14159265358979323846;

struct Color {
    double r = 0, g = 0, b = 0, a = 0;
};

inline Color Rgb(int hex, double a = 1.0) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a};
}

inline Color Mix(Color x, Color y, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

inline Color Shade(Color c, double f) {
    return {std::clamp(c.r * f, 0.0, 1.0), std::clamp(c.g * f, 0.0, 1.0), std::clamp(c.b * f, 0.0, 1.0), c.a};
}

struct Vec {
    double x = 0, y = 0;
};

inline double Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Signed distances in pixels: negative inside.
inline double Circle(Vec p, Vec c, double r) {
    return Length({p.x - c.x, p.y - c.y}) - r;
}

inline double RoundBox(Vec p, Vec c, Vec half, double radius) {
    const double qx = std::abs(p.x - c.x) - half.x + radius, qy = std::abs(p.y - c.y) - half.y + radius;
    return Length({std::max(qx, 0.0), std::max(qy, 0.0)}) + std::min(std::max(qx, qy), 0.0) - radius;
}

inline double Polygon(Vec p, const std::vector<Vec>& v) {
    double d = 1e9;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec e{v[i].x - v[j].x, v[i].y - v[j].y}, w{p.x - v[j].x, p.y - v[j].y};
        const double t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0, 1.0);
        d = std::min(d, Length({w.x - e.x * t, w.y - e.y * t}));
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// The colour of one sample point; transparent outside every shape.
using Painter = std::function<Color(Vec)>;

// A filled shape with an outline of `outline` pixels around it, its fill shaded by `fill`.
inline Color Outlined(double sd, double outline, Color edge, const std::function<Color()>& fill) {
    if (sd > outline) return {};
    if (sd > 0) return edge;
    return fill();
}

inline SDL_Surface* Render(int w, int h, const Painter& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    constexpr int kSub = 4;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Color c = paint({x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub});
                    // Average premultiplied, so transparent samples do not darken the edge.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            const double n = kSub * kSub;
            const double alpha = a / n;
            auto byte = [](double v) {
                return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            row[x * 4 + 0] = byte(a > 0 ? r / a : 0);
            row[x * 4 + 1] = byte(a > 0 ? g / a : 0);
            row[x * 4 + 2] = byte(a > 0 ? b / a : 0);
            row[x * 4 + 3] = byte(alpha);
        }
    }
    return s;
}

// Light comes from the upper left: a factor from the position inside a disc of centre c and radius r.
inline double SphereLight(Vec p, Vec c, double r) {
    const double dx = (p.x - c.x) / r, dy = (p.y - c.y) / r;
    const double z = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    return 0.35 + 0.75 * std::max(0.0, dx * lx + dy * ly + z * lz);
}

// ---- Shapes and paint for the room and its toys ----

inline Vec Sub(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}

// The point as seen from a frame turned by `degrees` (clockwise on screen) about c, so a shape drawn
// upright there comes out turned.
inline Vec Turn(Vec p, Vec c, double degrees) {
    const double a = -degrees * kPi / 180, s = std::sin(a), k = std::cos(a);
    const Vec d = Sub(p, c);
    return {c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k};
}

// Close to the true distance near the edge, which is all an outline needs.
inline double Ellipse(Vec p, Vec c, Vec r) {
    const double x = p.x - c.x, y = p.y - c.y;
    const double k0 = Length({x / r.x, y / r.y});
    const double k1 = Length({x / (r.x * r.x), y / (r.y * r.y)});
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(r.x, r.y);
}

// A round-ended stroke from a to b.
inline double Segment(Vec p, Vec a, Vec b, double radius) {
    const Vec e = Sub(b, a), w = Sub(p, a);
    const double t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0, 1.0);
    return Length({w.x - e.x * t, w.y - e.y * t}) - radius;
}

// A round-ended stroke along a circle from angle a0 to a1 (radians, clockwise on screen, a0 < a1).
inline double Arc(Vec p, Vec c, double radius, double a0, double a1, double width) {
    double a = std::atan2(p.y - c.y, p.x - c.x);
    while (a < a0) a += 2 * kPi;
    while (a >= a0 + 2 * kPi) a -= 2 * kPi;
    if (a <= a1) return std::abs(Length(Sub(p, c)) - radius) - width;
    const Vec e0{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)};
    const Vec e1{c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)};
    return std::min(Length(Sub(p, e0)), Length(Sub(p, e1))) - width;
}

// Joins two shapes with a rounded fillet of about k pixels, for one soft silhouette.
inline double SmoothUnion(double a, double b, double k) {
    const double h = std::clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return b + (a - b) * h - k * h * (1 - h);
}

// Paints one opaque part over what lies under it: the outline band just outside the shape, then the fill.
template <class Fill>
inline void Part(Color& dst, double sd, double outline, Color edge, Fill fill) {
    if (sd > outline) return;
    dst = sd > 0 ? edge : fill();
}

// Light from the upper left on a rounded bump of centre c and radii r: 0.62 where it faces away, up to 1.17
// where it faces the light.
inline Color Lit(Color base, Vec p, Vec c, Vec r) {
    const double dx = std::clamp((p.x - c.x) / r.x, -1.0, 1.0), dy = std::clamp((p.y - c.y) / r.y, -1.0, 1.0);
    const double z = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
    const double light = std::max(0.0, dx * -0.45 + dy * -0.55 + z * 0.70);
    return Shade(base, 0.62 + 0.55 * light);
}

// A soft white spot.
inline Color Gloss(Color c, Vec p, Vec spot, double radius, double amount) {
    const double d = Length(Sub(p, spot)) / radius;
    return Mix(c, Rgb(0xFFFFFF), std::exp(-d * d) * amount);
}

// A fixed pseudo-random number in [0, 1) for an integer, so every plank and knot lands the same each run.
inline double Hash(int n) {
    auto x = static_cast<unsigned>(n) * 2654435761u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return (x & 0xFFFFFF) / 16777216.0;
}

inline double Fract(double v) {
    return v - std::floor(v);
}

// Round glossy eyes: a dark disc with a light catch at its upper left.
inline void Eye(Color& dst, Vec p, Vec c, double r) {
    Part(dst, Circle(p, c, r), 0, Rgb(0), [&] { return Rgb(0x1E140E); });
    if (Circle(p, {c.x - r * 0.35, c.y - r * 0.38}, r * 0.36) < 0) dst = Rgb(0xFFFFFF);
}

}  // namespace sprite_paint
