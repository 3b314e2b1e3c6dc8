// Painters for the house corner of the room: the fridge and the food it hands out, the kitten that eats it,
// the party hat, the little wall stand for a block tower and the two frames of the celebration's confetti.
// Included by make_sprites.cpp after its own painters, whose wood grain and star outline it reuses.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "sprite_paint.h"

namespace sprites_house {

using namespace sprite_paint;

inline Color Fridge(Vec p) {
    // A rounded retro fridge in pastel mint with a freezer door on top, chrome handles and magnets, 200x360.
    const Color body = Rgb(0xBDEBDD), edge = Rgb(0x2E6B5E), chrome = Rgb(0xD9E2E8);
    Color c;
    // Two stubby feet under the body.
    for (const double x : {42.0, 158.0})
        Part(c, RoundBox(p, {x, 346}, {14, 10}, 5), 3, edge, [&] {
            return Lit(Rgb(0x7A8A94), p, {x, 342}, {14, 10});
        });
    const double shape = RoundBox(p, {100, 178}, {88, 164}, 30);
    Part(c, shape, 4.5, edge, [&] {
        Color b = Lit(body, p, {90, 150}, {120, 220});
        // A soft vertical sheen down the left side.
        b = Mix(b, Rgb(0xFFFFFF), std::exp(-std::pow((p.x - 40) / 12, 2)) * 0.35);
        return b;
    });
    // The seam between the freezer and the main door.
    if (shape < 0 && std::abs(p.y - 118) < 2.2) c = Shade(edge, 1.25);
    if (shape < 0 && std::abs(p.y - 121.5) < 1.2) c = Mix(body, Rgb(0xFFFFFF), 0.6);
    // Chrome handles on the right.
    const auto handle = [&](double y0, double y1) {
        Part(c, Segment(p, {162, y0}, {162, y1}, 7), 3, Rgb(0x55606A), [&] {
            Color h = Shade(chrome, 0.85 + 0.3 * std::clamp((166 - p.x) / 10, 0.0, 1.0));
            return Gloss(h, p, {159, y0 + 6}, 5, 0.7);
        });
    };
    handle(60, 100);
    handle(146, 226);
    // Magnets: a red heart, a yellow star and a child's little drawing.
    const double heart = SmoothUnion(Circle(p, {62, 176}, 10), Circle(p, {80, 176}, 10), 4);
    const double heartTip = Polygon(p, {{53, 180}, {89, 180}, {71, 200}});
    Part(c, std::min(heart, heartTip), 2.5, Rgb(0x6B0F1A), [&] {
        return Gloss(Lit(Rgb(0xE63946), p, {70, 182}, {18, 14}), p, {62, 172}, 4, 0.6);
    });
    static const std::vector<Vec> star = [] {
        std::vector<Vec> v;
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? 15 : 6.5, a = -kPi / 2 + i * kPi / 5;
            v.push_back({112 + r * std::cos(a), 62 + r * std::sin(a)});
        }
        return v;
    }();
    Part(c, Polygon(p, star), 2.5, Rgb(0x8A3B12),
         [&] { return Mix(Rgb(0xFFE680), Rgb(0xF0A000), (p.y - 48) / 28); });
    const Vec paper{96, 262};
    const Vec q = Turn(p, paper, -6);
    Part(c, RoundBox(q, paper, {30, 36}, 3), 2, Rgb(0x8A8A8A), [&] {
        Color w = Rgb(0xFFFDF4);
        // A sun and a green hill in crayon.
        if (Circle(q, {84, 246}, 8) < 0) w = Rgb(0xFFC93C);
        if (q.y > 276 - 6 * std::sin((q.x - 66) / 10)) w = Rgb(0x6CC24A);
        return w;
    });
    Part(c, Circle(p, {paper.x, 228}, 5), 1.5, Rgb(0x1B4F8A), [&] {
        return Gloss(Rgb(0x2F80ED), p, {94, 226}, 2, 0.7);
    });
    return c;
}

inline Color Apple(Vec p) {
    // A shiny red apple with a leaf, 96x104.
    const Color red = Rgb(0xE5383B), edge = Rgb(0x5C0A12);
    Color c;
    const double body = SmoothUnion(Circle(p, {34, 62}, 30), Circle(p, {62, 62}, 30), 14);
    Part(c, Segment(p, {48, 34}, {52, 14}, 3.5), 2.5, Rgb(0x3B2412), [&] { return Rgb(0x7A4A24); });
    Part(c, body - 2, 4, edge, [&] {
        Color a = Lit(red, p, {44, 58}, {44, 38});
        a = Mix(a, Rgb(0xFFB347), std::exp(-std::pow(Length({(p.x - 70) / 14, (p.y - 76) / 12}), 2)) * 0.25);
        return Gloss(a, p, {28, 46}, 8, 0.8);
    });
    const Vec leaf{66, 22};
    const Vec lq = Turn(p, leaf, -28);
    Part(c, Ellipse(lq, leaf, {16, 7}), 2.5, Rgb(0x1F5A1F), [&] {
        Color l = Lit(Rgb(0x5CB85C), p, leaf, {16, 8});
        if (std::abs(lq.y - leaf.y) < 0.9 && std::abs(lq.x - leaf.x) < 12) l = Rgb(0x2E7D32);
        return l;
    });
    return c;
}

inline Color Cookie(Vec p) {
    // A round chocolate-chip cookie with a wavy baked edge, 100x100.
    const Vec o{50, 50};
    const double a = std::atan2(p.y - o.y, p.x - o.x);
    const double rim = 42 + 1.8 * std::sin(a * 9) + 1.2 * std::sin(a * 5 + 1);
    const double sd = Length(Sub(p, o)) - rim;
    Color c;
    Part(c, sd, 3.5, Rgb(0x6B3E14), [&] {
        Color b = Lit(Rgb(0xE0A45A), p, o, {44, 44});
        // Darker, crisper towards the rim.
        b = Shade(b, 1 - 0.18 * std::clamp((sd + 10) / 10, 0.0, 1.0));
        // Tiny crumbs of texture.
        b = Shade(b, 0.96 + 0.05 * std::sin(p.x * 1.9) * std::sin(p.y * 2.3));
        for (int i = 0; i < 9; ++i) {
            const double r = 8 + 26 * Hash(i * 3 + 1), t = 2 * kPi * Hash(i * 3 + 2);
            const Vec chip{o.x + r * std::cos(t), o.y + r * std::sin(t)};
            if (Ellipse(p, chip, {5.5, 4.5}) < 0)
                b = Gloss(Rgb(0x4A2511), p, {chip.x - 2, chip.y - 2}, 2, 0.4);
        }
        return b;
    });
    return c;
}

inline Color Carrot(Vec p) {
    // A carrot lying from lower left to upper right, its leaves at the top, 120x120.
    Color c;
    const Vec top{84, 36};
    for (const double turn : {-30.0, 0.0, 30.0}) {
        const Vec q = Turn(p, top, turn + 45);
        Part(c, Ellipse(q, {top.x, top.y - 18}, {7, 20}), 2.5, Rgb(0x1F5A1F), [&] {
            return Lit(Rgb(0x4CAF50), q, {top.x, top.y - 18}, {7, 20});
        });
    }
    const Vec q = Turn(p, {60, 60}, 45);
    // Upright in the turned frame: wide at the top, a point at the bottom.
    const double w = std::clamp((q.y - 24) / 80, 0.0, 1.0);
    const double body = std::max(std::abs(q.x - 60) - 17 * (1 - w * w) - 2, std::max(20 - q.y, q.y - 104));
    Part(c, SmoothUnion(body, Circle(q, {60, 28}, 17), 6), 3.5, Rgb(0x8A3B12), [&] {
        Color o = Lit(Rgb(0xFF8C1A), q, {60, 50}, {18, 60});
        // A few ridges across the root.
        for (const double y : {42.0, 60.0, 78.0})
            if (std::abs(q.y - y - 0.12 * (q.x - 60)) < 1 && std::abs(q.x - 60) < 10) o = Shade(o, 0.75);
        return o;
    });
    return c;
}

// A kitten sitting up, 200x176; `munching` closes its eyes happily and opens its mouth.
inline Color Kitty(Vec p, bool munching) {
    const Color fur = Rgb(0xF2A65A), pale = Rgb(0xFFE3C2), edge = Rgb(0x6B3410), pink = Rgb(0xF7A1B5);
    const double ruffle = 0.97 + 0.03 * std::sin(p.x * 1.5 + std::sin(p.y * 1.2) * 2.5);
    auto furry = [&](Color base, Vec c0, Vec r) { return Shade(Lit(base, p, c0, r), ruffle); };
    Color c;
    // The tail curls up round the right side.
    const double tail = Arc(p, {150, 132}, 30, -1.9, 1.2, 8);
    Part(c, tail, 4, edge, [&] {
        Color t = furry(fur, {150, 110}, {30, 30});
        if (Fract((std::atan2(p.y - 132, p.x - 150) + 2) * 1.6) < 0.3) t = Shade(t, 0.82);
        return t;
    });
    Part(c, Ellipse(p, {96, 128}, {50, 44}), 4.5, edge, [&] { return furry(fur, {96, 128}, {50, 44}); });
    Part(c, Ellipse(p, {96, 138}, {28, 30}), 0, edge, [&] { return furry(pale, {96, 132}, {30, 30}); });
    for (const double s : {-1.0, 1.0}) {
        const Vec paw{96 + s * 24, 164};
        Part(c, Ellipse(p, paw, {17, 11}), 3.5, edge, [&] { return furry(pale, paw, {17, 11}); });
    }
    for (const double s : {-1.0, 1.0}) {
        const std::vector<Vec> ear = {{96 + s * 18, 40}, {96 + s * 56, 12}, {96 + s * 52, 58}};
        Part(c, Polygon(p, ear) - 2, 4, edge, [&] { return furry(fur, {96 + s * 40, 36}, {22, 22}); });
        const std::vector<Vec> inner = {{96 + s * 28, 42}, {96 + s * 50, 22}, {96 + s * 48, 50}};
        if (Polygon(p, inner) < 0) c = pink;
    }
    const Vec head{96, 66};
    Part(c, Ellipse(p, head, {54, 44}), 4.5, edge, [&] {
        Color h = furry(fur, head, {54, 44});
        // Tabby stripes on the forehead.
        for (const double x : {84.0, 96.0, 108.0})
            if (std::abs(p.x - x) < 2.5 && p.y < 42 + (x == 96 ? 6 : 0) && p.y > 26) h = Shade(h, 0.8);
        return h;
    });
    Part(c, Ellipse(p, {96, 84}, {24, 16}), 0, edge, [&] { return furry(pale, {96, 82}, {24, 16}); });
    for (const double x : {66.0, 126.0}) {
        const double d = Length({(p.x - x) / 10, (p.y - 82) / 6});
        if (Ellipse(p, head, {54, 44}) < 0) c = Mix(c, Rgb(0xFF7A8A), std::exp(-d * d * 1.5) * 0.5);
    }
    if (munching) {
        // Happy closed eyes and an open mouth.
        for (const double x : {74.0, 118.0})
            if (Arc(p, {x, 64}, 8, 3.5, 5.9, 1.8) < 0) c = Rgb(0x2B1A10);
        Part(c, Ellipse(p, {96, 90}, {9, 8}), 2, Rgb(0x2B1A10),
             [&] { return Mix(Rgb(0x8E2A3A), pink, std::clamp((p.y - 88) / 8, 0.0, 1.0)); });
    } else {
        Eye(c, p, {74, 62}, 8);
        Eye(c, p, {118, 62}, 8);
        const double mouth =
            std::min(Arc(p, {90, 84}, 6, 0.3, 2.6, 1.5), Arc(p, {102, 84}, 6, 0.55, 2.85, 1.5));
        if (mouth < 0) c = Rgb(0x2B1A10);
    }
    Part(c, Polygon(p, {{90, 76}, {102, 76}, {96, 83}}) - 1, 1.5, Rgb(0x6B1A2A), [&] { return pink; });
    for (const double s : {-1.0, 1.0})
        for (const double dy : {-4.0, 3.0})
            if (Segment(p, {96 + s * 26, 84 + dy * 0.3}, {96 + s * 58, 80 + dy * 1.6}, 0.9) < 0)
                c = Rgb(0x5A3A2A);
    return c;
}

inline Color KittySitting(Vec p) {
    return Kitty(p, false);
}
inline Color KittyMunching(Vec p) {
    return Kitty(p, true);
}

inline Color PartyHat(Vec p) {
    // A striped party cone with a pompom and a wavy brim, 96x112.
    Color c;
    const std::vector<Vec> cone = {{48, 16}, {86, 96}, {10, 96}};
    Part(c, Polygon(p, cone) - 2, 4, Rgb(0x4A1A6B), [&] {
        const double band = Fract((p.y - 0.55 * p.x) / 22);
        Color h = band < 0.5 ? Rgb(0x9B5DE5) : Rgb(0x00BBF9);
        if (band > 0.82) h = Rgb(0xFEE440);
        return Lit(h, p, {40, 56}, {40, 50});
    });
    Part(c, RoundBox(p, {48, 98}, {42, 7}, 6), 3, Rgb(0x8A1A4A),
         [&] { return Shade(Rgb(0xF15BB5), 1.05 + 0.08 * std::sin(p.x * 0.8)); });
    const double pom = Circle(p, {48, 15}, 12) + 1.4 * std::sin(std::atan2(p.y - 15, p.x - 48) * 8);
    Part(c, pom, 3, Rgb(0x8A3B12), [&] {
        return Gloss(Lit(Rgb(0xFEE440), p, {48, 15}, {12, 12}), p, {44, 10}, 4, 0.7);
    });
    return c;
}

inline Color TowerStand(Vec p, Color (*wood)(Color, Vec, double)) {
    // A short wall board on one bracket, for a tower of blocks, 180x56.
    const Color oak = Rgb(0xC98B4E), edge = Rgb(0x5A3515);
    Color c;
    const double brace = Polygon(p, {{66, 22}, {114, 22}, {90, 52}}) - 2;
    Part(c, brace, 3, edge, [&] { return Shade(wood(oak, {p.y, p.x}, 3), 0.82); });
    Part(c, RoundBox(p, {90, 16}, {84, 12}, 5), 3.5, edge, [&] {
        if (p.y < 9) return Shade(wood(oak, {p.x, p.y * 3}, 1), 1.15);
        return Shade(wood(oak, p, 0), 1.0 - 0.2 * (p.y - 9) / 18);
    });
    return c;
}

// One frame of falling confetti and streamers, 640x360; `frame` moves every piece on a little.
inline Color Confetti(Vec p, int frame) {
    static const Color kColours[] = {Rgb(0xE63946), Rgb(0xFFD23F), Rgb(0x1D7FD8), Rgb(0x3BB273),
                                     Rgb(0xF15BB5), Rgb(0xFF8C42), Rgb(0x9B5DE5)};
    Color c;
    for (const double s : {-1.0, 1.0}) {
        const double x0 = s < 0 ? 70 : 570;
        const double wave = x0 + s * (20 * std::sin(p.y / 26 + frame * 1.3 + s));
        if (std::abs(p.x - wave) < 5 && p.y < 200 + 30 * s) c = Shade(kColours[s < 0 ? 4 : 2], 1.0);
    }
    for (int i = 0; i < 70; ++i) {
        const double fall = frame * 14 * (0.6 + Hash(i * 7 + 5));
        const Vec at{20 + 600 * Hash(i * 7 + 1), std::fmod(10 + 330 * Hash(i * 7 + 2) + fall, 350)};
        const double turn = 180 * Hash(i * 7 + 3) + frame * 40 * (Hash(i * 7 + 6) - 0.5);
        const Vec q = Turn(p, at, turn);
        const Color col = kColours[i % 7];
        const double piece = i % 3 == 0 ? Circle(q, at, 5) : RoundBox(q, at, {8, 3.5}, 1.5);
        Part(c, piece, 1.2, Shade(col, 0.55), [&] { return Shade(col, 1.05 - 0.2 * (q.y - at.y) / 4); });
    }
    return c;
}

inline Color ConfettiA(Vec p) {
    return Confetti(p, 0);
}
inline Color ConfettiB(Vec p) {
    return Confetti(p, 1);
}

}  // namespace sprites_house
