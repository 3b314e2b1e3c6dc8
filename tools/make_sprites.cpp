// Draws the game's sprites into a folder: a beach ball, a star, a crate, a flower, a cloud, a heart, a
// strip of tiles and a backdrop. Every shape is a signed distance field sampled 4x4 per pixel, so edges are
// smooth and the output is the same on every run. Usage: make_sprites OUTDIR [NAME...]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/image_codec.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Color {
    double r = 0, g = 0, b = 0, a = 0;
};

Color Rgb(int hex, double a = 1.0) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a};
}

Color Mix(Color x, Color y, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color Shade(Color c, double f) {
    return {std::clamp(c.r * f, 0.0, 1.0), std::clamp(c.g * f, 0.0, 1.0), std::clamp(c.b * f, 0.0, 1.0), c.a};
}

struct Vec {
    double x = 0, y = 0;
};

double Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Signed distances in pixels: negative inside.
double Circle(Vec p, Vec c, double r) {
    return Length({p.x - c.x, p.y - c.y}) - r;
}

double RoundBox(Vec p, Vec c, Vec half, double radius) {
    const double qx = std::abs(p.x - c.x) - half.x + radius, qy = std::abs(p.y - c.y) - half.y + radius;
    return Length({std::max(qx, 0.0), std::max(qy, 0.0)}) + std::min(std::max(qx, qy), 0.0) - radius;
}

double Polygon(Vec p, const std::vector<Vec>& v) {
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
Color Outlined(double sd, double outline, Color edge, const std::function<Color()>& fill) {
    if (sd > outline) return {};
    if (sd > 0) return edge;
    return fill();
}

SDL_Surface* Render(int w, int h, const Painter& paint) {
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
double SphereLight(Vec p, Vec c, double r) {
    const double dx = (p.x - c.x) / r, dy = (p.y - c.y) / r;
    const double z = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    return 0.35 + 0.75 * std::max(0.0, dx * lx + dy * ly + z * lz);
}

Color Ball(Vec p) {
    const Vec c{64, 64};
    const double r = 56;
    const double sd = Circle(p, c, r);
    return Outlined(sd, 4, Rgb(0x2B2140), [&] {
        // Six coloured panels around a white cap.
        static const Color kPanels[] = {Rgb(0xE63946), Rgb(0xFFD23F), Rgb(0x1D7FD8),
                                        Rgb(0xF4F1E8), Rgb(0x3BB273), Rgb(0xFF8C42)};
        const double ang = std::atan2(p.y - c.y, p.x - c.x) + kPi;
        Color base = kPanels[static_cast<int>(ang / (2 * kPi) * 6) % 6];
        if (Circle(p, {c.x - 8, c.y - 10}, 12) < 0) base = Rgb(0xF4F1E8);
        Color lit = Shade(base, SphereLight(p, c, r));
        // A soft specular spot.
        const double spec = std::exp(-std::pow(Length({p.x - (c.x - 22), p.y - (c.y - 26)}) / 11, 2));
        return Mix(lit, Rgb(0xFFFFFF), spec * 0.85);
    });
}

std::vector<Vec> StarPoints(Vec c, double outer, double inner, int points) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -kPi / 2 + i * kPi / points;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

Color Star(Vec p) {
    static const std::vector<Vec> pts = StarPoints({64, 68}, 58, 25, 5);
    const double sd = Polygon(p, pts);
    return Outlined(sd, 4, Rgb(0x8A3B12), [&] {
        // Top to bottom from pale gold to deep orange, brighter towards the middle.
        Color c = Mix(Rgb(0xFFE680), Rgb(0xF08C00), (p.y - 10) / 110);
        const double glow = std::exp(-std::pow(Length({p.x - 64, p.y - 64}) / 28, 2));
        c = Mix(c, Rgb(0xFFF7D0), glow * 0.6);
        // Bevel: darker towards the edge.
        return Shade(c, 0.75 + 0.25 * std::clamp(-sd / 8, 0.0, 1.0));
    });
}

Color Crate(Vec p) {
    const double sd = RoundBox(p, {64, 64}, {56, 56}, 6);
    return Outlined(sd, 4, Rgb(0x3B2412), [&] {
        const Color wood = Rgb(0xC98A4B);
        // Horizontal planks with grain, a frame and a diagonal brace.
        const int plank = static_cast<int>((p.y - 8) / 28);
        double grain = 0.92 + 0.08 * std::sin(p.x * 0.21 + plank * 1.7 + std::sin(p.y * 0.5) * 1.5);
        Color c = Shade(wood, grain * (plank % 2 ? 0.95 : 1.05));
        if (std::fmod(p.y - 8, 28.0) < 2.0) c = Rgb(0x6E4422);
        const bool frame = RoundBox(p, {64, 64}, {46, 46}, 2) > 0;
        const bool brace = std::abs((p.x - 64) - (p.y - 64)) < 8 && !frame;
        if (frame || brace) c = Shade(Rgb(0xA86B35), 0.95 + 0.1 * std::sin(p.x * 0.3));
        for (Vec nail : {Vec{15, 15}, Vec{113, 15}, Vec{15, 113}, Vec{113, 113}})
            if (Circle(p, nail, 3) < 0) c = Rgb(0x4A4A4A);
        // Light from above.
        return Shade(c, 1.1 - 0.25 * (p.y / 128));
    });
}

Color Flower(Vec p) {
    const Vec c{64, 64};
    double petals = 1e9;
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        petals = std::min(petals, Circle(p, {c.x + 32 * std::cos(a), c.y + 32 * std::sin(a)}, 24));
    }
    const double centre = Circle(p, c, 20);
    if (centre < 3) {
        return Outlined(centre, 3, Rgb(0x7A4A00), [&] {
            // Seeds: small dots in the yellow centre.
            Color y = Shade(Rgb(0xFFC93C), SphereLight(p, c, 20));
            if (std::sin(p.x * 1.1) * std::sin(p.y * 1.1) > 0.6) y = Shade(y, 0.8);
            return y;
        });
    }
    return Outlined(petals, 4, Rgb(0x7B1E4B), [&] {
        const double d = Length({p.x - c.x, p.y - c.y});
        return Mix(Rgb(0xFF9CC8), Rgb(0xD63A86), (d - 20) / 40);
    });
}

Color Cloud(Vec p) {
    double sd = RoundBox(p, {80, 70}, {62, 18}, 18);
    sd = std::min(sd, Circle(p, {56, 52}, 28));
    sd = std::min(sd, Circle(p, {96, 44}, 34));
    sd = std::min(sd, Circle(p, {126, 62}, 20));
    return Outlined(sd, 3, Rgb(0x5B7DA8), [&] { return Mix(Rgb(0xFFFFFF), Rgb(0xC9DBF2), (p.y - 30) / 60); });
}

Color Heart(Vec p) {
    // A heart from two circles and a triangle, rounded by the union.
    double sd = std::min(Circle(p, {44, 48}, 28), Circle(p, {84, 48}, 28));
    sd = std::min(sd, Polygon(p, {{19, 60}, {109, 60}, {64, 112}}));
    return Outlined(sd, 4, Rgb(0x6B0F1A), [&] {
        const Color c = Shade(Rgb(0xE5383B), 0.7 + 0.45 * (1 - p.y / 128));
        const double spec = std::exp(-std::pow(Length({p.x - 40, p.y - 40}) / 9, 2));
        return Mix(c, Rgb(0xFFFFFF), spec * 0.8);
    });
}

Color Tiles(Vec p) {
    // A strip of eight rounded tiles in rainbow colours.
    static const Color kColors[] = {Rgb(0xE63946), Rgb(0xFF8C42), Rgb(0xFFD23F), Rgb(0x3BB273),
                                    Rgb(0x2EC4B6), Rgb(0x1D7FD8), Rgb(0x6A4C93), Rgb(0xF15BB5)};
    const int i = std::clamp(static_cast<int>(p.x / 64), 0, 7);
    const double sd = RoundBox(p, {i * 64 + 32.0, 32}, {26, 26}, 8);
    return Outlined(sd, 3, Rgb(0x22223B), [&] {
        const Color c = kColors[i];
        // A raised bevel: light top-left edge, dark bottom-right.
        const double tl = std::clamp((-sd) / 6, 0.0, 1.0);
        const double dir = ((p.x - (i * 64 + 32)) + (p.y - 32)) / 52;
        return Shade(c, 1.0 - 0.25 * dir * (1 - tl) + 0.05);
    });
}

Color Backdrop(Vec p) {
    // Sky, a sun and two rolling hills, 480x270.
    Color c = Mix(Rgb(0x7EC8F5), Rgb(0xDDF2FF), p.y / 200);
    const double sun = Circle(p, {390, 60}, 34);
    if (sun < 0) {
        c = Mix(Rgb(0xFFF3B0), Rgb(0xFFC83D), Length({p.x - 380, p.y - 50}) / 44);
    } else {
        // A halo fading out from the sun's edge.
        c = Mix(c, Rgb(0xFFF3B0), std::exp(-sun / 18) * 0.5);
    }
    const double far = 190 + 22 * std::sin(p.x / 60) + 10 * std::sin(p.x / 23);
    if (p.y > far) c = Mix(Rgb(0x7FBF6A), Rgb(0x4E9A48), (p.y - far) / 60);
    const double near = 225 + 18 * std::sin(p.x / 45 + 2);
    if (p.y > near) c = Mix(Rgb(0x5DB04A), Rgb(0x2F7A34), (p.y - near) / 45);
    if (std::abs(p.y - near) < 1.5) c = Rgb(0x2A5E2A);
    c.a = 1;
    return c;
}

struct SpriteDef {
    const char* name;
    int width, height;
    Color (*paint)(Vec);
    bool jpeg;
};

const SpriteDef kSprites[] = {
    {"ball", 128, 128, Ball, false},   {"star", 128, 128, Star, false},
    {"crate", 128, 128, Crate, false}, {"flower", 128, 128, Flower, false},
    {"cloud", 160, 100, Cloud, false}, {"heart", 128, 128, Heart, false},
    {"tiles", 512, 64, Tiles, false},  {"backdrop", 480, 270, Backdrop, true},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_sprites OUTDIR [NAME...]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::vector<std::string> only(argv + 2, argv + argc);
    int failures = 0;
    for (const SpriteDef& def : kSprites) {
        if (!only.empty() && std::find(only.begin(), only.end(), def.name) == only.end()) continue;
        SDL_Surface* s = Render(def.width, def.height, def.paint);
        const std::string path = out + "/" + def.name + (def.jpeg ? ".jpg" : ".png");
        bool ok = s != nullptr;
        if (ok && def.jpeg) ok = IMG_SaveJPG(s, path.c_str(), 92) == 0;
        if (ok && !def.jpeg) ok = platform::sdl::WritePng(s, path);
        if (s) SDL_FreeSurface(s);
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
