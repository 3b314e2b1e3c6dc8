// Draws the game's sprites into a folder: a beach ball, a star, a crate, a flower, a cloud, a heart, a
// strip of tiles and a backdrop, the child's room with its shelf, basket, bin, toy strip and toys, and a
// crayon and its stamp. Every shape is a signed distance field sampled 4x4 per pixel, so edges are smooth and
// the output is the same on every run. Usage: make_sprites OUTDIR [NAME...]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/image_codec.h"
#include "sprite_paint.h"
#include "sprites_art.h"
#include "sprites_dressup.h"
#include "sprites_menu.h"

namespace {

using namespace sprite_paint;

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
        const double glint = std::exp(-std::pow(Length({p.x - (c.x - 22), p.y - (c.y - 26)}) / 11, 2));
        return Mix(lit, Rgb(0xFFFFFF), glint * 0.85);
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
        const double glint = std::exp(-std::pow(Length({p.x - 40, p.y - 40}) / 9, 2));
        return Mix(c, Rgb(0xFFFFFF), glint * 0.8);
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

Color Teddy(Vec p) {
    // A sitting bear with a red bow, 192x212.
    const Color fur = Rgb(0xB8763C), pale = Rgb(0xEFC995), edge = Rgb(0x4A2A12), ear = Rgb(0xE7A089);
    // A faint ruffle so the fur does not read as plastic.
    const double ruffle = 0.97 + 0.03 * std::sin(p.x * 1.7 + std::sin(p.y * 1.3) * 2.5);
    auto furry = [&](Color base, Vec c, Vec r) { return Shade(Lit(base, p, c, r), ruffle); };
    Color c;
    for (const double x : {50.0, 142.0}) {
        Part(c, Circle(p, {x, 36}, 23), 4.5, edge, [&] { return furry(fur, {x, 36}, {23, 23}); });
        Part(c, Circle(p, {x + (x < 96 ? 2 : -2), 39}, 11), 0, edge, [&] { return Shade(ear, 0.95); });
    }
    Part(c, Ellipse(p, {96, 148}, {54, 52}), 4.5, edge, [&] { return furry(fur, {96, 148}, {54, 52}); });
    Part(c, Ellipse(p, {96, 156}, {32, 31}), 0, edge, [&] { return furry(pale, {96, 150}, {40, 40}); });
    for (const double s : {-1.0, 1.0}) {
        const Vec arm{96 + s * 50, 138};
        const Vec q = Turn(p, arm, s * -28);
        Part(c, Ellipse(q, arm, {18, 33}), 4, edge, [&] { return furry(fur, arm, {22, 36}); });
    }
    for (const double s : {-1.0, 1.0}) {
        const Vec leg{96 + s * 37, 184};
        Part(c, Ellipse(p, leg, {31, 22}), 4.5, edge, [&] { return furry(fur, leg, {31, 22}); });
        const Vec pad{leg.x + s * 3, leg.y + 3};
        Part(c, Ellipse(p, pad, {15, 12}), 2.5, Shade(edge, 1.3), [&] { return furry(pale, pad, {15, 12}); });
        for (int t = -1; t <= 1; ++t) {
            const Vec toe{pad.x + t * 10, pad.y - 15 + std::abs(t) * 2.5};
            Part(c, Circle(p, toe, 4), 1.5, Shade(edge, 1.3), [&] { return pale; });
        }
    }
    Part(c, Ellipse(p, {96, 72}, {57, 50}), 4.5, edge, [&] { return furry(fur, {96, 72}, {57, 50}); });
    // Rosy cheeks under the eyes.
    for (const double x : {64.0, 128.0}) {
        const double d = Length({(p.x - x) / 11, (p.y - 88) / 7});
        if (Ellipse(p, {96, 72}, {57, 50}) < 0) c = Mix(c, Rgb(0xF07A7A), std::exp(-d * d * 1.5) * 0.55);
    }
    Part(c, Ellipse(p, {96, 91}, {26, 19}), 3, edge, [&] { return furry(pale, {96, 88}, {26, 19}); });
    Part(c, Ellipse(p, {96, 83}, {11, 8}), 0, edge, [&] {
        return Gloss(Rgb(0x2B1A10), p, {92, 80}, 3.5, 0.8);
    });
    const double mouth = std::min({Segment(p, {96, 89}, {96, 97}, 1.7), Arc(p, {89, 96}, 7, 0.2, 2.6, 1.7),
                                   Arc(p, {103, 96}, 7, 0.55, 2.95, 1.7)});
    if (mouth < 0) c = Rgb(0x2B1A10);
    Eye(c, p, {74, 62}, 8);
    Eye(c, p, {118, 62}, 8);
    // The bow tie sits over the join of head and body.
    const Color bow = Rgb(0xE63946), bowEdge = Rgb(0x6B0F1A);
    static const std::vector<Vec> left = {{96, 122}, {66, 108}, {66, 136}};
    static const std::vector<Vec> right = {{96, 122}, {126, 108}, {126, 136}};
    for (const auto* wing : {&left, &right})
        Part(c, Polygon(p, *wing) - 3, 3, bowEdge, [&] {
            return Shade(bow,
                         1.1 - 0.3 * std::abs(p.y - 114) / 22 - 0.15 * (std::abs(p.x - 96) < 16 ? 1 : 0));
        });
    Part(c, Circle(p, {96, 122}, 8), 3, bowEdge, [&] {
        return Gloss(Lit(bow, p, {96, 122}, {8, 8}), p, {93, 119}, 3, 0.5);
    });
    return c;
}

Color Duck(Vec p) {
    // A rubber duck facing right, 192x176.
    const Color yellow = Rgb(0xFFD23F), edge = Rgb(0x8A5A00), beak = Rgb(0xFF8C42), beakEdge = Rgb(0x8A3B12);
    const double tail = Ellipse(Turn(p, {34, 94}, 38), {34, 94}, {30, 13});
    const double body = SmoothUnion(Ellipse(p, {94, 124}, {74, 44}), tail, 16);
    const double shape = SmoothUnion(body, Circle(p, {124, 60}, 38), 18);
    Color c;
    Part(c, shape, 4.5, edge, [&] {
        Color y = Lit(yellow, p, {104, 96}, {92, 78});
        y = Gloss(y, p, {108, 38}, 12, 0.75);
        y = Gloss(y, p, {62, 106}, 16, 0.45);
        // Warmer underneath, where the body turns away from the light.
        return Mix(y, Rgb(0xF29E1F), std::clamp((p.y - 130) / 40, 0.0, 1.0) * 0.5);
    });
    const Vec wing{88, 124};
    const Vec wq = Turn(p, wing, -14);
    const double wingShape = SmoothUnion(Ellipse(wq, wing, {38, 22}), Circle(wq, {54, 112}, 9), 10);
    Part(c, wingShape, 3, edge, [&] {
        Color w = Lit(Rgb(0xF7BE1E), p, {84, 116}, {40, 26});
        // Two feather lines at the wing's tip.
        if (Arc(wq, {76, 92}, 30, 1.45, 2.5, 1.2) < 0 || Arc(wq, {70, 100}, 24, 1.55, 2.55, 1.2) < 0)
            w = Shade(edge, 1.4);
        return w;
    });
    const double upper = Ellipse(Turn(p, {160, 68}, 6), {160, 68}, {26, 10});
    const double lower = Ellipse(Turn(p, {154, 78}, 10), {154, 78}, {19, 7});
    Part(c, std::min(upper, lower), 3, beakEdge, [&] {
        Color b = upper < 0 ? Lit(beak, p, {158, 64}, {26, 12}) : Shade(beak, 0.82);
        return Gloss(b, p, {158, 63}, 5, 0.5);
    });
    // The line where the two halves of the beak meet.
    if (std::abs(upper) < 1.2 && lower < 0) c = beakEdge;
    const double blush = Length({(p.x - 114) / 9, (p.y - 76) / 6});
    if (shape < 0 && wingShape > 3) c = Mix(c, Rgb(0xFF8A7A), std::exp(-blush * blush * 1.5) * 0.5);
    Part(c, Circle(p, {134, 48}, 10), 2.5, edge, [&] { return Rgb(0xFFFFFF); });
    Eye(c, p, {137, 49}, 6.5);
    return c;
}

Color Car(Vec p) {
    // A red toy car driving right, 224x160.
    const Color red = Rgb(0xE63946), edge = Rgb(0x5A0E14), glass = Rgb(0x9FDCF7);
    const Vec wheels[2] = {{58, 124}, {168, 124}};
    double body = RoundBox(p, {112, 100}, {100, 27}, 18);
    body = SmoothUnion(body, RoundBox(p, {104, 60}, {56, 30}, 22), 10);
    // Wheel arches cut round the tyres.
    for (const Vec w : wheels) body = std::max(body, -Circle(p, w, 29));
    Color c;
    Part(c, body, 4.5, edge, [&] {
        Color b = Shade(red, 1.18 - 0.45 * std::clamp((p.y - 30) / 100, 0.0, 1.0));
        // A long shine along the bonnet and roof.
        if (p.x > 24 && p.x < 205) b = Mix(b, Rgb(0xFFFFFF), std::exp(-std::pow((p.y - 80) / 3.5, 2)) * 0.35);
        b = Gloss(b, p, {80, 40}, 10, 0.45);
        // A cream racing stripe.
        if (std::abs(p.y - 104) < 5) b = Shade(Rgb(0xFFF1C9), 1.0 - 0.12 * (p.y - 99) / 10);
        return b;
    });
    for (const double x : {78.0, 132.0}) {
        const double win = RoundBox(p, {x, 60}, {22, 17}, 9);
        Part(c, win, 2.5, edge, [&] {
            Color g = Mix(Rgb(0xD8F3FF), glass, (p.y - 44) / 32);
            // A diagonal glint across the glass.
            if (std::abs((p.x - x) + (p.y - 60) * 0.8 + 6) < 4) g = Mix(g, Rgb(0xFFFFFF), 0.7);
            return g;
        });
    }
    if (Segment(p, {105, 80}, {105, 120}, 1.3) < 0) c = edge;
    if (Segment(p, {116, 88}, {126, 88}, 2.2) < 0) c = Rgb(0x5A0E14);
    Part(c, Ellipse(p, {207, 88}, {8, 7}), 2.5, edge, [&] {
        return Gloss(Rgb(0xFFE680), p, {205, 86}, 3, 0.8);
    });
    Part(c, RoundBox(p, {16, 88}, {5, 7}, 3), 2.5, edge, [&] { return Rgb(0xFF8C42); });
    for (const Vec w : wheels) {
        Part(c, Circle(p, w, 25), 4, Rgb(0x151515), [&] {
            const double d = Length(Sub(p, w));
            Color t = Shade(Rgb(0x3A3A40), 0.8 + 0.3 * (w.y - p.y) / 25);
            if (d < 13) t = Lit(Rgb(0xD8DCE4), p, w, {13, 13});
            if (d < 4.5) t = Rgb(0x6A6E78);
            // Tread marks round the rim.
            if (d > 21 && std::sin(std::atan2(p.y - w.y, p.x - w.x) * 12) > 0.3) t = Shade(t, 0.75);
            return t;
        });
    }
    return c;
}

// The glyphs painted on the blocks, as strokes in a 64-high box centred at c.
double Letter(Vec p, Vec c, char letter) {
    constexpr double w = 7.5;
    switch (letter) {
        case 'A':
            return std::min({Segment(p, {c.x, c.y - 30}, {c.x - 24, c.y + 30}, w),
                             Segment(p, {c.x, c.y - 30}, {c.x + 24, c.y + 30}, w),
                             Segment(p, {c.x - 13, c.y + 9}, {c.x + 13, c.y + 9}, w)});
        case 'B':
            return std::min({Segment(p, {c.x - 18, c.y - 30}, {c.x - 18, c.y + 30}, w),
                             Segment(p, {c.x - 18, c.y - 30}, {c.x + 2, c.y - 30}, w),
                             Segment(p, {c.x - 18, c.y - 1}, {c.x + 4, c.y - 1}, w),
                             Segment(p, {c.x - 18, c.y + 30}, {c.x + 4, c.y + 30}, w),
                             Arc(p, {c.x + 2, c.y - 15.5}, 14.5, -kPi / 2, kPi / 2, w),
                             Arc(p, {c.x + 4, c.y + 14.5}, 15.5, -kPi / 2, kPi / 2, w)});
        default:
            return Arc(p, {c.x + 2, c.y}, 28, kPi * 0.28, kPi * 1.72, w);
    }
}

Color Block(Vec p, Color paint, char letter) {
    // A wooden block seen a little from above and the right, 160x160: front face, top and side.
    const Color edge = Shade(paint, 0.35);
    static const std::vector<Vec> outline = {{16, 44},   {44, 16},   {146, 16},
                                             {146, 118}, {118, 146}, {16, 146}};
    Color c;
    Part(c, Polygon(p, outline) - 3, 4, edge, [&] {
        const double grain = 0.96 + 0.04 * std::sin(p.x * 0.35 + std::sin(p.y * 0.12) * 3);
        const bool top = p.y < 44 && p.y < 44 - (p.x - 118) && p.x + p.y > 60;
        const bool side = p.x > 118 && !top;
        Color f = Shade(paint, grain * (top ? 1.22 : side ? 0.74 : 1.0));
        if (!top && !side) {
            // A raised frame round the face, lit at the top left.
            const double inner = RoundBox(p, {67, 95}, {43, 43}, 6);
            if (inner > 0) f = Shade(f, p.x + p.y < 162 ? 1.12 : 0.88);
            if (std::abs(inner) < 1.2) f = Shade(paint, 0.6);
        }
        // The edges between the faces.
        if (Segment(p, {118, 44}, {118, 146}, 1.2) < 0 || Segment(p, {16, 44}, {118, 44}, 1.2) < 0 ||
            Segment(p, {118, 44}, {146, 16}, 1.2) < 0)
            f = Shade(paint, 0.5);
        return f;
    });
    Part(c, Letter(p, {67, 96}, letter), 3, edge,
         [&] { return Shade(Rgb(0xFFF7E0), 1.05 - 0.12 * (p.y - 66) / 60); });
    return c;
}

Color BlockRed(Vec p) {
    return Block(p, Rgb(0xE63946), 'A');
}
Color BlockBlue(Vec p) {
    return Block(p, Rgb(0x1D7FD8), 'B');
}
Color BlockGreen(Vec p) {
    return Block(p, Rgb(0x3BB273), 'C');
}

Color SpinningTop(Vec p) {
    // A striped top on its point with a wooden handle, 176x196.
    const Color edge = Rgb(0x2B2140);
    static const Color kBands[] = {Rgb(0xE63946), Rgb(0xFFD23F), Rgb(0x1D7FD8), Rgb(0x3BB273)};
    const double cone = Polygon(p, {{22, 104}, {154, 104}, {88, 180}});
    const double shape = SmoothUnion(Ellipse(p, {88, 96}, {76, 42}), cone, 18);
    Color c;
    Part(c, RoundBox(p, {88, 34}, {9, 26}, 7), 4, edge,
         [&] { return Shade(Rgb(0xD9A066), 1.15 - 0.5 * std::abs(p.x - 84) / 10); });
    Part(c, Circle(p, {88, 182}, 7), 3.5, edge, [&] { return Lit(Rgb(0x8D99AE), p, {88, 182}, {7, 7}); });
    Part(c, shape, 4.5, edge, [&] {
        const double dx = (p.x - 88) / 78;
        // Bands curve with the body, as rings round a solid of revolution.
        const double v = p.y - 14 * (1 - std::min(1.0, dx * dx));
        const int band = static_cast<int>(std::floor((v - 40) / 19));
        Color b = kBands[((band % 4) + 4) % 4];
        b = Shade(b, 1.12 - 0.42 * std::clamp((dx + 0.35) * (dx + 0.35), 0.0, 1.0));
        if (std::abs(Fract((v - 40) / 19) - 0.5) > 0.47) b = Shade(b, 0.75);
        return Gloss(b, p, {58, 82}, 12, 0.55);
    });
    Part(c, Ellipse(p, {88, 60}, {22, 7}), 3, edge, [&] { return Lit(Rgb(0xFFF1C9), p, {84, 58}, {22, 7}); });
    return c;
}

// One drumstick: a wooden shaft from the handle end a to a round head at b; shade lightens one of a pair.
void PaintDrumStick(Color& c, Vec p, Vec a, Vec b, double shade) {
    Part(c, Segment(p, a, b, 4.5), 3, Rgb(0x5A3515), [&] { return Shade(Rgb(0xE8B878), shade); });
    Part(c, Circle(p, b, 8.5), 3, Rgb(0x5A3515), [&] { return Lit(Rgb(0xF4F1E8), p, b, {8.5, 8.5}); });
}

Color DrumBody(Vec p) {
    // A toy drum with a zigzag cord, without its sticks, 192x176.
    const Color red = Rgb(0xE63946), blue = Rgb(0x1D7FD8), edge = Rgb(0x2B2140);
    const Vec top{96, 58}, bottom{96, 146};
    const Vec rim{72, 19};
    const double shell =
        std::min({RoundBox(p, {96, 102}, {72, 44}, 0), Ellipse(p, bottom, rim), Ellipse(p, top, rim)});
    Color c;
    Part(c, shell, 4.5, edge, [&] {
        const double dx = (p.x - 96) / 72;
        const double curve = rim.y * std::sqrt(std::max(0.0, 1 - dx * dx));
        const double light = 1.12 - 0.45 * std::clamp((dx + 0.3) * (dx + 0.3), 0.0, 1.0);
        // Blue hoops top and bottom, red shell between.
        const bool hoop = p.y < top.y + curve + 12 || p.y > bottom.y + curve - 14;
        Color b = Shade(hoop ? blue : red, light);
        if (std::abs(p.y - (top.y + curve + 12)) < 1.3 || std::abs(p.y - (bottom.y + curve - 14)) < 1.3)
            b = Shade(edge, 1.2);
        return Gloss(b, p, {52, 100}, 10, hoop ? 0.2 : 0.4);
    });
    // The cord zigzags between the hoops; its corners follow the shell's curve.
    auto hoopY = [&](double x, bool upper) {
        const double dx = (x - 96) / 72;
        const double curve = rim.y * std::sqrt(std::max(0.0, 1 - dx * dx));
        return upper ? top.y + curve + 14 : bottom.y + curve - 16;
    };
    double cord = 1e9;
    for (int i = 0; i < 6; ++i) {
        const double x0 = 30 + i * 22, x1 = x0 + 22;
        cord = std::min(cord, Segment(p, {x0, hoopY(x0, i % 2 == 0)}, {x1, hoopY(x1, i % 2 != 0)}, 2.8));
    }
    if (shell < 0) Part(c, cord, 1.5, Shade(edge, 1.2), [&] { return Shade(Rgb(0xFFD23F), 1.05); });
    Part(c, Ellipse(p, top, {64, 15}), 3, Shade(blue, 0.55), [&] {
        return Gloss(Mix(Rgb(0xFFF8E6), Rgb(0xE9D9B4), (p.y - 44) / 28), p, {78, 52}, 16, 0.4);
    });
    return c;
}

Color Drum(Vec p) {
    // The drum with two sticks resting on it, 192x176.
    Color c = DrumBody(p);
    // Sticks last: they lie across the skin.
    for (const double s : {-1.0, 1.0})
        PaintDrumStick(c, p, {96 - s * 78, 16}, {96 + s * 14, 50}, 1.1 - 0.1 * s);
    return c;
}

Color DrumStick(Vec p) {
    // One of the drum's sticks hanging from its handle end at the top, as long as those painted on the
    // drum, 24x116.
    Color c;
    PaintDrumStick(c, p, {12, 4}, {12, 102}, 1.05);
    return c;
}

// Warm wood with grain running along x; `ring` shifts the grain so neighbouring boards differ.
Color Wood(Color base, Vec p, double ring) {
    const double g = std::sin(p.y * 0.55 + ring + 2.2 * std::sin(p.x * 0.013 + ring * 1.7));
    return Shade(base, 0.94 + 0.07 * g + 0.03 * std::sin(p.x * 0.9 + p.y * 0.2));
}

Color Shelf(Vec p) {
    // A wall shelf: a thick board on two brackets, with its shadow on the wall, 560x120.
    const Color wood = Rgb(0xD9A066), edge = Rgb(0x5A3515);
    // A soft shadow on the wall under the board.
    const double shadow = RoundBox(p, {284, 64}, {262, 6}, 6);
    Color c = Rgb(0x3A2A40, 0.22 * std::clamp(1 - shadow / 16, 0.0, 1.0));
    // Triangular brackets under the board, their upright sides towards the shelf's ends.
    for (const double s : {1.0, -1.0}) {
        const double x0 = s > 0 ? 78 : 482;
        const double brace = Polygon(p, {{x0, 54}, {x0 + s * 62, 54}, {x0, 112}}) - 3;
        Part(c, brace, 3.5, edge, [&] {
            const double fromUpright = s * (p.x - x0);
            return Shade(Wood(wood, {p.y, p.x}, 4), (fromUpright < 12 ? 0.95 : 0.8) - 0.15 * (p.y - 56) / 56);
        });
    }
    Part(c, RoundBox(p, {280, 36}, {272, 22}, 6), 4, edge, [&] {
        if (p.y < 24) return Shade(Wood(wood, {p.x, p.y * 3}, 1), 1.18 - 0.1 * (24 - p.y) / 10);
        Color f = Shade(Wood(wood, p, 0), 1.02 - 0.22 * (p.y - 24) / 34);
        // One knot in the front edge.
        const double knot = Length({(p.x - 372) / 9, (p.y - 41) / 5});
        if (knot < 1.6) f = Shade(f, 0.86 + 0.08 * std::sin(knot * 9));
        if (std::abs(p.y - 24.5) < 1.3) f = Shade(edge, 1.5);
        return f;
    });
    return c;
}

// The wicker basket, 340x260: the full drawing, or only its front wall and front rim so that a toy laid
// between the two sprites sits inside.
Color Basket(Vec p, bool frontOnly) {
    const Color cane = Rgb(0xDDA85E), edge = Rgb(0x5A3515);
    const Vec rc{170, 74};
    const Vec outerR{156, 44}, innerR{136, 32};
    const double outer = Ellipse(p, rc, outerR), inner = Ellipse(p, rc, innerR);
    const double body =
        std::min(Polygon(p, {{14, 74}, {326, 74}, {292, 232}, {48, 232}}), Ellipse(p, {170, 232}, {122, 22}));
    constexpr double kOutline = 4;
    if (frontOnly && (inner < -kOutline || p.y < rc.y)) return {};
    Color c;
    Part(c, std::min(body, outer), kOutline, edge, [&] {
        if (outer < 0) return Color{};
        if (outer < 3) return edge;
        // The woven wall: horizontal canes passing over and under upright stakes that follow the taper.
        const double half = 156 - (p.y - 74) / 158 * 34;
        const double u = (p.x - 170) / half;
        const double fx = (u + 1) * 9, fy = (p.y - 60) / 15;
        const int col = static_cast<int>(std::floor(fx)), row = static_cast<int>(std::floor(fy));
        const double ox = Fract(fx), oy = Fract(fy);
        const double strand = (row + col) % 2 == 0 ? std::sin(kPi * oy) : std::sin(kPi * ox);
        Color w = Shade(cane, 0.62 + 0.45 * strand);
        if (std::min(oy, 1 - oy) < 0.07) w = Shade(cane, 0.45);
        // Round body: lit from the left, darker under the rim.
        w = Shade(w, 1.08 - 0.38 * std::clamp((u + 0.3) * (u + 0.3), 0.0, 1.0));
        const double under = p.y - (rc.y + outerR.y * std::sqrt(std::max(0.0, 1 - u * u)));
        return Shade(w, 0.7 + 0.3 * std::clamp(under / 18, 0.0, 1.0));
    });
    if (outer > 0) return c;
    if (inner < 0) {
        // Looking in: the inner back wall in shade, deepest just behind the front rim.
        const double depth = (p.y - (rc.y - innerR.y)) / (2 * innerR.y);
        const double weave = std::sin(kPi * Fract((p.y - rc.y) / 9)) *
                             std::sin(kPi * Fract(p.x / 18 + 0.5 * std::floor(p.y / 9)));
        return Shade(cane, (0.62 - 0.34 * std::clamp(depth, 0.0, 1.0)) * (0.85 + 0.2 * weave));
    }
    if (inner < kOutline) return edge;
    // The rim: a thick twisted cane round the top.
    const double t = std::atan2((p.y - rc.y) / outerR.y, (p.x - rc.x) / outerR.x);
    const double across = std::clamp(-inner / (-inner - outer), 0.0, 1.0);
    const double twist = std::sin(kPi * Fract(t * 18 / kPi + across * 1.4));
    Color r = Shade(cane, 0.8 + 0.35 * twist);
    r = Shade(r, 1.05 - 0.25 * std::abs(across - 0.4));
    return p.y < rc.y ? Shade(r, 0.9) : r;
}

Color BasketBack(Vec p) {
    return Basket(p, false);
}
Color BasketFront(Vec p) {
    return Basket(p, true);
}

Color Bin(Vec p) {
    // A ribbed plastic rubbish bin without its lid, 200x240.
    const Color teal = Rgb(0x2EC4B6), edge = Rgb(0x135E58);
    const double body = Polygon(p, {{20, 24}, {180, 24}, {166, 226}, {34, 226}}) - 6;
    const double band = RoundBox(p, {100, 30}, {92, 11}, 6);
    const double foot = RoundBox(p, {100, 224}, {70, 8}, 5);
    auto round = [&](double u) {
        return 1.14 - 0.55 * std::clamp((u + 0.35) * (u + 0.35), 0.0, 1.0) +
               0.12 * std::exp(-std::pow((u + 0.55) / 0.12, 2));
    };
    Color c;
    Part(c, std::min({body, band, foot}), 4.5, edge, [&] {
        const double half = 86 - (p.y - 24) / 202 * 14;
        const double u = (p.x - 100) / half;
        if (band < 0) {
            Color b = Shade(teal, round(u) * (1.08 - 0.2 * (p.y - 19) / 22));
            return std::abs(p.y - 41) < 1.2 ? Shade(edge, 1.3) : b;
        }
        if (foot < 0 && p.y > 214) return Shade(teal, round(u) * 0.72);
        Color b = Shade(teal, round(u));
        // Upright ribs: a dark groove with a light lip on its left.
        const double rib = Fract((u + 1) * 4.5);
        if (rib < 0.08)
            b = Shade(b, 0.72);
        else if (rib < 0.16)
            b = Shade(b, 1.12);
        return b;
    });
    // A white badge with three chasing arrows.
    const Vec bc{100, 126};
    Part(c, Circle(p, bc, 34), 3, edge, [&] {
        Color w = Lit(Rgb(0xF4FBFA), p, bc, {34, 34});
        double arrows = 1e9;
        for (int i = 0; i < 3; ++i) {
            const double a0 = -kPi / 2 + i * 2 * kPi / 3 + 0.3, a1 = a0 + 1.35;
            arrows = std::min(arrows, Arc(p, bc, 18, a0, a1, 3.2));
            const Vec tip{bc.x + 18 * std::cos(a1 + 0.32), bc.y + 18 * std::sin(a1 + 0.32)};
            const Vec n{std::cos(a1), std::sin(a1)};
            const Vec base{bc.x + 18 * n.x, bc.y + 18 * n.y};
            arrows = std::min(arrows, Polygon(p, {{base.x + n.x * 8, base.y + n.y * 8},
                                                  tip,
                                                  {base.x - n.x * 8, base.y - n.y * 8}}));
        }
        return arrows < 0 ? Shade(teal, 0.75) : w;
    });
    return c;
}

Color BinLid(Vec p) {
    // The bin's domed lid with a yellow knob, 224x84.
    const Color teal = Rgb(0x26A99C), edge = Rgb(0x135E58);
    const double dome = std::max(Ellipse(p, {112, 62}, {98, 32}), p.y - 62);
    const double band = RoundBox(p, {112, 66}, {104, 9}, 6);
    Color c;
    Part(c, RoundBox(p, {112, 28}, {9, 8}, 3), 3.5, edge, [&] { return Shade(teal, 0.8); });
    Part(c, RoundBox(p, {112, 18}, {26, 9}, 8), 4, Rgb(0x8A5A00), [&] {
        return Gloss(Lit(Rgb(0xFFD23F), p, {112, 18}, {26, 9}), p, {102, 14}, 5, 0.6);
    });
    Part(c, std::min(dome, band), 4.5, edge, [&] {
        if (band < 0 && p.y > 58) {
            const Color b = Shade(teal, 1.05 - 0.35 * std::abs(p.x - 90) / 110);
            return std::abs(p.y - 58.5) < 1.2 ? Shade(edge, 1.3) : b;
        }
        return Gloss(Lit(teal, p, {112, 62}, {98, 32}), p, {76, 44}, 16, 0.45);
    });
    return c;
}

Color Strip(Vec p) {
    // A rounded tray for a scrolling row of toy icons, 1040x120: a raised rim round a recessed channel.
    const Color blue = Rgb(0x8FD3F5), edge = Rgb(0x1F4E79);
    const double tray = RoundBox(p, {520, 60}, {514, 54}, 50);
    const double channel = RoundBox(p, {520, 61}, {488, 40}, 36);
    Color c = Rgb(0x1F2A44, 0.25 * std::clamp(1 - RoundBox(p, {520, 66}, {512, 52}, 50) / 6, 0.0, 1.0));
    Part(c, tray, 4, edge, [&] {
        if (channel < 0) {
            // An inner shadow under the top lip.
            const double lip = std::clamp((p.y - 21) / 22, 0.0, 1.0);
            return Shade(Rgb(0x5DB3E0), 0.72 + 0.3 * lip);
        }
        Color r = Shade(blue, 1.12 - 0.3 * (p.y - 6) / 108);
        if (channel < 3) r = Shade(edge, 1.5);
        // A light line along the upper rim.
        if (std::abs(tray + 5) < 1.6 && p.y < 60) r = Mix(r, Rgb(0xFFFFFF), 0.6);
        return r;
    });
    for (const double x : {34.0, 1006.0})
        Part(c, Circle(p, {x, 60}, 7), 2.5, edge, [&] { return Lit(Rgb(0xFFD23F), p, {x, 60}, {7, 7}); });
    return c;
}

// The room's picture at half scale: 960x540 pixels for the central 1920x1080 design units, going on past
// those edges. Its landmarks, in these pixels: the wall meets the skirting at y 310 and the floor at 326.
constexpr double kSkirtingTop = 310, kFloorTop = 326;

Color Wallpaper(Vec p) {
    // Broad aqua stripes with a sprinkle of small stars and dots.
    const bool light = static_cast<int>(std::floor(p.x / 40)) % 2 == 0;
    Color c = light ? Rgb(0xCDEEF2) : Rgb(0xBCE5EC);
    const double cx = std::floor(p.x / 40) * 40 + 20;
    const double row = std::floor((p.y + (light ? 0 : 30)) / 60);
    const double cy = row * 60 + 30 - (light ? 0 : 30);
    const Vec m{cx, cy};
    if (light) {
        if (Length(Sub(p, m)) < 10) {
            static const std::vector<Vec> star = StarPoints({0, 0}, 8.5, 3.8, 5);
            if (Polygon(Sub(p, m), star) < 0) c = Rgb(0xFFF2B0);
        }
    } else if (Circle(p, m, 3.2) < 0) {
        c = Mix(c, Rgb(0xFFFFFF), 0.85);
    }
    return c;
}

Color Room(Vec p) {
    Color c;
    if (p.y < kSkirtingTop) {
        c = Wallpaper(p);
        // Soft light from the window; the corners and the ceiling fall darker.
        const double glow = std::exp(-std::pow(Length({(p.x - 330) / 330, (p.y - 170) / 230}), 2));
        c = Shade(c, 0.86 + 0.12 * glow + 0.04 * std::clamp(p.y / 300, 0.0, 1.0));
        // A shadow where the wall meets the skirting.
        c = Shade(c, 1 - 0.12 * std::exp(-(kSkirtingTop - p.y) / 6));
    } else if (p.y < kFloorTop) {
        c = Shade(Rgb(0xFBF6EC), p.y < kSkirtingTop + 3 ? 1.0 : 0.93 - 0.1 * (p.y - kSkirtingTop) / 16);
        if (std::abs(p.y - kSkirtingTop - 3) < 0.8) c = Rgb(0xC9BFAE);
    } else {
        // Floor boards running away from us towards a vanishing point behind the wall.
        const double vy = -240, depth = p.y - vy;
        const double u = (p.x - 480) / depth / 0.095;
        const int board = static_cast<int>(std::floor(u));
        const double across = Fract(u) * 0.095 * depth;
        // Depth along the boards; each board's ends are staggered by its own offset.
        const double z = 9000 / depth + Hash(board) * 3;
        const double zFrac = Fract(z / 3.2);
        const double endGap = std::min(zFrac, 1 - zFrac) * 3.2 * depth * depth / 9000;
        Color b = Shade(Rgb(0xDDA466), 0.9 + 0.18 * Hash(board * 7 + static_cast<int>(std::floor(z / 3.2))));
        b = Shade(b, 0.95 + 0.06 * std::sin(u * 40 + std::sin(z * 3) * 2 + board));
        if (across < 1.1 || across > 0.095 * depth - 0.4 || endGap < 0.9) b = Shade(b, 0.68);
        // Nearer boards catch more light; the floor darkens into the wall.
        b = Shade(b, 0.82 + 0.22 * std::clamp((p.y - kFloorTop) / 214, 0.0, 1.0));
        b = Shade(b, 1 - 0.25 * std::exp(-(p.y - kFloorTop) / 8));
        // Window light falling on the floor, soft at its sides.
        const double mid = 330 + (p.y - kFloorTop) * 0.75, half = 110 + (p.y - kFloorTop) * 0.2;
        b = Mix(b, Rgb(0xFFF4D6), 0.14 * std::clamp((half - std::abs(p.x - mid)) / 40, 0.0, 1.0));
        c = b;
        // A round rainbow rug in the middle of the floor.
        const double rug = Length({(p.x - 470) / 300, (p.y - 412) / 62});
        if (rug < 1.03) c = Mix(c, Rgb(0x2B2140), 0.15);
        if (rug < 1.0) {
            static const Color kRings[] = {Rgb(0xFF9CC8), Rgb(0xFFE680), Rgb(0x9ADCF5), Rgb(0xB8E6A0),
                                           Rgb(0xFFC09F)};
            const int ring = std::min(4, static_cast<int>(rug * 5));
            c = kRings[4 - ring];
            // Stitched edges between the rings.
            if (Fract(rug * 5) > 0.93) c = Shade(c, 0.82);
            c = Shade(c, 0.96 + 0.05 * std::sin(std::atan2(p.y - 412, (p.x - 470) / 4.8) * 60));
        }
    }
    // The window: sky, a hill and a cloud behind a white frame, with curtains on a rod.
    const Vec wc{330, 176};
    const double frame = RoundBox(p, wc, {112, 98}, 6);
    if (frame < 2) c = Rgb(0x5B6B7A);
    if (frame < 0) {
        Color f = Shade(Rgb(0xFFFFFF), 0.96 - 0.08 * (p.y - 78) / 196);
        const double glass = RoundBox(p, wc, {98, 84}, 2);
        if (glass < 0) {
            Color s = Mix(Rgb(0x6EC3F2), Rgb(0xD5F0FF), (p.y - 92) / 150);
            const double sun = Circle(p, {398, 128}, 20);
            s = sun < 0 ? Rgb(0xFFE066) : Mix(s, Rgb(0xFFF3B0), std::exp(-sun / 12) * 0.6);
            double cloud = RoundBox(p, {278, 136}, {40, 10}, 10);
            cloud = std::min({cloud, Circle(p, {266, 126}, 16), Circle(p, {290, 120}, 20)});
            if (cloud < 0) s = Mix(Rgb(0xFFFFFF), Rgb(0xDCEBFA), (p.y - 100) / 46);
            const double hill = 230 + 14 * std::sin(p.x / 40) + 6 * std::sin(p.x / 13);
            if (p.y > hill) s = Mix(Rgb(0x7FCB6A), Rgb(0x4E9A48), (p.y - hill) / 40);
            f = s;
        }
        // Crossbars, with a hairline where they meet the glass.
        const double bars = std::min(RoundBox(p, wc, {4, 84}, 0), RoundBox(p, wc, {98, 4}, 0));
        if (glass < 0 && bars < 0) f = Rgb(0xF4F4F2);
        if (glass < 0 && std::abs(bars) < 0.8) f = Rgb(0xA8B4BF);
        if (std::abs(glass) < 1) f = Rgb(0xA8B4BF);
        c = f;
    }
    const double sill = RoundBox(p, {330, 280}, {128, 7}, 3);
    if (sill < 2) c = sill < 0 ? Shade(Rgb(0xFFFFFF), 0.98 - 0.15 * (p.y - 273) / 14) : Rgb(0x5B6B7A);
    // Curtains, gathered by a tie a little below half way down.
    for (const double s : {-1.0, 1.0}) {
        const double t = std::clamp((p.y - 78) / 206, 0.0, 1.0);
        const double pinch = std::exp(-std::pow((t - 0.62) / 0.28, 2));
        const double outerX = 330 + s * 146, innerX = 330 + s * (96 - 44 * pinch);
        const double lo = std::min(outerX, innerX), hi = std::max(outerX, innerX);
        const double d = std::max({lo - p.x, p.x - hi, 74 - p.y, p.y - 288});
        if (d < 2) c = Rgb(0x8C2E4E);
        if (d < 0) {
            const double fold = std::sin((p.x - lo) / (hi - lo) * kPi * 5);
            c = Shade(Rgb(0xF7A1B5), 0.88 + 0.14 * fold);
            if (std::abs(t - 0.62) < 0.03) c = Shade(Rgb(0xFFD23F), 0.95 + 0.1 * fold);
        }
    }
    if (Segment(p, {172, 74}, {488, 74}, 3.5) < 0) c = Shade(Rgb(0xA86B35), 1.05 - 0.1 * (p.y - 71) / 7);
    for (const double x : {170.0, 490.0})
        if (Circle(p, {x, 74}, 7) < 0) c = Lit(Rgb(0xC98A4B), p, {x, 74}, {7, 7});
    // A rainbow drawing in a frame above the shelf.
    const Vec pc{752, 104};
    const double pic = RoundBox(p, pc, {54, 40}, 4);
    if (pic < 2) c = Rgb(0x5A3515);
    if (pic < 0) c = Wood(Rgb(0xE0A45E), p, 2);
    if (RoundBox(p, pc, {44, 30}, 1) < 0) {
        c = Rgb(0xFFFDF5);
        static const Color kBows[] = {Rgb(0xE63946), Rgb(0xFF8C42), Rgb(0xFFD23F), Rgb(0x3BB273),
                                      Rgb(0x1D7FD8)};
        const double r = Length(Sub(p, {pc.x, pc.y + 22}));
        if (p.y < pc.y + 22 && r > 16 && r < 36) c = kBows[static_cast<int>((36 - r) / 4)];
        if (Circle(p, {pc.x + 28, pc.y - 18}, 7) < 0) c = Rgb(0xFFD23F);
    }
    // Bunting across the top of the wall, pinned every 480 pixels.
    const double sag = 10 + 22 * std::sin(kPi * Fract(p.x / 480));
    if (std::abs(p.y - sag) < 1.3) c = Rgb(0x6E4422);
    const int flag = static_cast<int>(std::floor(p.x / 34));
    const double fx = flag * 34 + 17;
    const double fy = 10 + 22 * std::sin(kPi * Fract(fx / 480));
    const double pennant = Polygon(p, {{fx - 12, fy - 1}, {fx + 12, fy - 1}, {fx, fy + 26}});
    if (Fract(fx / 480) > 0.03 && Fract(fx / 480) < 0.97) {
        static const Color kFlags[] = {Rgb(0xE63946), Rgb(0xFFD23F), Rgb(0x1D7FD8),
                                       Rgb(0x3BB273), Rgb(0xF15BB5), Rgb(0xFF8C42)};
        if (pennant < 1.5) c = Rgb(0x2B2140);
        if (pennant < 0) c = Shade(kFlags[((flag % 6) + 6) % 6], 1.05 - 0.2 * (p.y - fy) / 26);
    }
    c.a = 1;
    return c;
}

// A crayon pointing up, drawn in whites and greys so that its image's tint gives it its colour: a sharpened
// tip, a wax body and a paper wrapper with two stripes.
Color Crayon(Vec p) {
    const double tip = Polygon(p, {{10, 56}, {54, 56}, {37, 10}, {27, 10}});
    const double body = RoundBox(p, {32, 136}, {23, 80}, 7);
    const double sd = SmoothUnion(tip, body, 3);
    return Outlined(sd, 3, Rgb(0x5A5A5A), [&] {
        const bool wrapper = p.y > 86 && p.y < 196;
        Color c = wrapper ? Rgb(0xECECEC) : Rgb(0xFFFFFF);
        if (wrapper && (std::abs(p.y - 104) < 4 || std::abs(p.y - 178) < 4)) c = Rgb(0x9A9A9A);
        // Round across its width: lit on the left, darker on the right.
        return Shade(c, 1.05 - 0.3 * std::clamp((p.x - 12) / 40, 0.0, 1.0));
    });
}

// One crayon stamp: a white disc with a waxy, grainy edge; the canvas tints it.
Color Dot(Vec p) {
    const double sd = Circle(p, {32, 32}, 29);
    if (sd > 0) return {};
    const double grain = Hash(static_cast<int>(p.x) * 131 + static_cast<int>(p.y) * 71);
    const double edge = std::clamp(-sd / 6, 0.0, 1.0);
    return Rgb(0xFFFFFF, edge * (0.8 + 0.2 * grain));
}

// The room is drawn over 2400x1440 design units, more than 1920x1080, so that screens wider or taller than
// 16:9 still see wall and floor round the central room. It ships as six tiles of 400x360: the software
// renderer's triangle setup overflows on a textured quad that is both wide in texels and large on screen,
// and tiles stay well inside its range.
template <int Column, int Row>
Color RoomTile(Vec p) {
    return Room({p.x + Column * 400 - 120, p.y + Row * 360 - 90});
}

#include "sprites_house.h"

Color TowerStand(Vec p) {
    return sprites_house::TowerStand(p, Wood);
}

struct SpriteDef {
    const char* name;
    int width, height;
    Color (*paint)(Vec);
    bool jpeg;
};

const SpriteDef kSprites[] = {
    {"ball", 128, 128, Ball, false},
    {"star", 128, 128, Star, false},
    {"crate", 128, 128, Crate, false},
    {"flower", 128, 128, Flower, false},
    {"cloud", 160, 100, Cloud, false},
    {"heart", 128, 128, Heart, false},
    {"tiles", 512, 64, Tiles, false},
    {"backdrop", 480, 270, Backdrop, true},
    // The child's room and its toys.
    {"room_top_left", 400, 360, RoomTile<0, 0>, false},
    {"room_top_middle", 400, 360, RoomTile<1, 0>, false},
    {"room_top_right", 400, 360, RoomTile<2, 0>, false},
    {"room_bottom_left", 400, 360, RoomTile<0, 1>, false},
    {"room_bottom_middle", 400, 360, RoomTile<1, 1>, false},
    {"room_bottom_right", 400, 360, RoomTile<2, 1>, false},
    {"shelf", 560, 120, Shelf, false},
    {"basket_back", 340, 260, BasketBack, false},
    {"basket_front", 340, 260, BasketFront, false},
    {"bin", 200, 240, Bin, false},
    {"bin_lid", 224, 84, BinLid, false},
    {"strip", 1040, 120, Strip, false},
    {"teddy", 192, 212, Teddy, false},
    {"duck", 192, 176, Duck, false},
    {"car", 224, 160, Car, false},
    {"block_red", 160, 160, BlockRed, false},
    {"block_blue", 160, 160, BlockBlue, false},
    {"block_green", 160, 160, BlockGreen, false},
    {"top", 176, 196, SpinningTop, false},
    {"drum", 192, 176, Drum, false},
    // The art room.
    {"crayon", 64, 224, Crayon, false},
    {"dot", 64, 64, Dot, false},
    {"drum_body", 192, 176, DrumBody, false},
    {"drumstick", 24, 116, DrumStick, false},
    // The dress-up room.
    {"dressup_room", 960, 540, sprites_dressup::Room, true},
    {"kid", 300, 600, sprites_dressup::Kid, false},
    {"hair_short", 220, 200, sprites_dressup::Hair<0>, false},
    {"hair_bunches", 220, 200, sprites_dressup::Hair<1>, false},
    {"hair_curls", 220, 200, sprites_dressup::Hair<2>, false},
    {"hat_cap_red", 240, 160, sprites_dressup::Hat<0, 0>, false},
    {"hat_cap_blue", 240, 160, sprites_dressup::Hat<0, 1>, false},
    {"hat_cap_yellow", 240, 160, sprites_dressup::Hat<0, 2>, false},
    {"hat_party_red", 240, 160, sprites_dressup::Hat<1, 0>, false},
    {"hat_party_blue", 240, 160, sprites_dressup::Hat<1, 1>, false},
    {"hat_party_yellow", 240, 160, sprites_dressup::Hat<1, 2>, false},
    {"hat_sunhat_red", 240, 160, sprites_dressup::Hat<2, 0>, false},
    {"hat_sunhat_blue", 240, 160, sprites_dressup::Hat<2, 1>, false},
    {"hat_sunhat_yellow", 240, 160, sprites_dressup::Hat<2, 2>, false},
    {"top_tshirt_red", 260, 220, sprites_dressup::Top<0, 0>, false},
    {"top_tshirt_blue", 260, 220, sprites_dressup::Top<0, 1>, false},
    {"top_tshirt_yellow", 260, 220, sprites_dressup::Top<0, 2>, false},
    {"top_dress_red", 260, 220, sprites_dressup::Top<1, 0>, false},
    {"top_dress_blue", 260, 220, sprites_dressup::Top<1, 1>, false},
    {"top_dress_yellow", 260, 220, sprites_dressup::Top<1, 2>, false},
    {"top_jumper_red", 260, 220, sprites_dressup::Top<2, 0>, false},
    {"top_jumper_blue", 260, 220, sprites_dressup::Top<2, 1>, false},
    {"top_jumper_yellow", 260, 220, sprites_dressup::Top<2, 2>, false},
    {"shoes_trainers_red", 220, 80, sprites_dressup::Shoes<0, 0>, false},
    {"shoes_trainers_blue", 220, 80, sprites_dressup::Shoes<0, 1>, false},
    {"shoes_trainers_yellow", 220, 80, sprites_dressup::Shoes<0, 2>, false},
    {"shoes_boots_red", 220, 80, sprites_dressup::Shoes<1, 0>, false},
    {"shoes_boots_blue", 220, 80, sprites_dressup::Shoes<1, 1>, false},
    {"shoes_boots_yellow", 220, 80, sprites_dressup::Shoes<1, 2>, false},
    {"shoes_ballet_red", 220, 80, sprites_dressup::Shoes<2, 0>, false},
    {"shoes_ballet_blue", 220, 80, sprites_dressup::Shoes<2, 1>, false},
    {"shoes_ballet_yellow", 220, 80, sprites_dressup::Shoes<2, 2>, false},
    {"mirror", 340, 520, sprites_dressup::Mirror, false},
    {"wardrobe", 480, 860, sprites_dressup::Wardrobe, false},
    {"sticker_sheet", 380, 140, sprites_dressup::StickerSheet, false},
    {"btn_undo", 140, 140, sprites_dressup::UndoButton, false},
    {"btn_surprise", 160, 160, sprites_dressup::SurpriseButton, false},
    {"btn_show", 160, 160, sprites_dressup::ShowButton, false},
    {"arrow_left", 96, 96, sprites_dressup::Arrow<-1>, false},
    {"arrow_right", 96, 96, sprites_dressup::Arrow<1>, false},
    {"pot_red", 120, 120, sprites_dressup::Pot<0>, false},
    {"pot_blue", 120, 120, sprites_dressup::Pot<1>, false},
    {"pot_yellow", 120, 120, sprites_dressup::Pot<2>, false},
    {"glow", 420, 420, sprites_dressup::Glow, false},
    {"spotlight", 460, 700, sprites_dressup::Spotlight, false},
    {"confetti", 460, 460, sprites_dressup::Confetti, false},
    {"sparkle", 96, 96, sprites_dressup::Sparkle, false},
    {"rug", 520, 160, sprites_dressup::Rug, false},
    // The house corner of the room.
    {"fridge", 200, 360, sprites_house::Fridge, false},
    {"apple", 96, 104, sprites_house::Apple, false},
    {"cookie", 100, 100, sprites_house::Cookie, false},
    {"carrot", 120, 120, sprites_house::Carrot, false},
    {"kitty", 200, 176, sprites_house::KittySitting, false},
    {"kitty_munch", 200, 176, sprites_house::KittyMunching, false},
    {"party_hat", 96, 112, sprites_house::PartyHat, false},
    {"tower_stand", 180, 56, TowerStand, false},
    {"confetti_a", 640, 360, sprites_house::ConfettiA, false},
    {"confetti_b", 640, 360, sprites_house::ConfettiB, false},
    // The art room: easel, slate, paint, stamps, puzzle and conveyor.
    {"easel", 420, 300, sprites_art::Easel, false},
    {"paper", 400, 254, sprites_art::Paper, false},
    {"slate_frame", 430, 330, sprites_art::SlateFrame, false},
    {"slate", 380, 280, sprites_art::Slate, false},
    {"paint_pot_red", 120, 120, sprites_art::PotRed, false},
    {"paint_pot_yellow", 120, 120, sprites_art::PotYellow, false},
    {"paint_pot_blue", 120, 120, sprites_art::PotBlue, false},
    {"paint_pot_green", 120, 120, sprites_art::PotGreen, false},
    {"brush", 56, 220, sprites_art::Brush, false},
    {"brush_paint", 40, 54, sprites_art::BrushPaint, false},
    {"stamp_star", 120, 140, sprites_art::StampStar, false},
    {"stamp_heart", 120, 140, sprites_art::StampHeart, false},
    {"stamp_flower", 120, 140, sprites_art::StampFlower, false},
    {"print_star", 128, 128, sprites_art::PrintStar, false},
    {"print_heart", 128, 128, sprites_art::PrintHeart, false},
    {"print_flower", 128, 128, sprites_art::PrintFlower, false},
    {"puzzle_board", 440, 170, sprites_art::PuzzleBoard, false},
    {"puzzle_card", 110, 150, sprites_art::PuzzleCard, false},
    {"circle_red", 96, 96, sprites_art::PieceOf<sprites_art::ShapeCircle, sprites_art::kPuzzleRed>, false},
    {"circle_yellow", 96, 96, sprites_art::PieceOf<sprites_art::ShapeCircle, sprites_art::kPuzzleYellow>,
     false},
    {"circle_blue", 96, 96, sprites_art::PieceOf<sprites_art::ShapeCircle, sprites_art::kPuzzleBlue>, false},
    {"square_red", 96, 96, sprites_art::PieceOf<sprites_art::ShapeSquare, sprites_art::kPuzzleRed>, false},
    {"square_yellow", 96, 96, sprites_art::PieceOf<sprites_art::ShapeSquare, sprites_art::kPuzzleYellow>,
     false},
    {"square_blue", 96, 96, sprites_art::PieceOf<sprites_art::ShapeSquare, sprites_art::kPuzzleBlue>, false},
    {"triangle_red", 96, 96, sprites_art::PieceOf<sprites_art::ShapeTriangle, sprites_art::kPuzzleRed>,
     false},
    {"triangle_yellow", 96, 96, sprites_art::PieceOf<sprites_art::ShapeTriangle, sprites_art::kPuzzleYellow>,
     false},
    {"triangle_blue", 96, 96, sprites_art::PieceOf<sprites_art::ShapeTriangle, sprites_art::kPuzzleBlue>,
     false},
    {"art_sparkle", 170, 170, sprites_art::Sparkle, false},
    {"conveyor", 440, 60, sprites_art::Conveyor, false},
    {"paint_tube", 150, 76, sprites_art::PaintTube, false},
    {"crayon_box", 150, 128, sprites_art::CrayonBox, false},
    // The menu and the parents' panel.
    {"btn_house", 256, 256, sprites_menu::HouseButton, false},
    {"btn_dressup", 256, 256, sprites_menu::DressupButton, false},
    {"btn_art", 256, 256, sprites_menu::ArtButton, false},
    {"btn_parents", 192, 192, sprites_menu::ParentsButton, false},
    {"parents_card", 440, 320, sprites_menu::ParentsCard, false},
    {"parents_panel", 650, 380, sprites_menu::ParentsPanel, false},
    {"badge_restart", 96, 96, sprites_menu::RestartBadge, false},
    {"badge_done", 96, 96, sprites_menu::DoneBadge, false},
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
