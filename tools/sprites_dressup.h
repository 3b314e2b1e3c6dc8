// The dress-up room's sprites: the room, the child to dress and every garment in three colours, the mirror,
// the wardrobe, the sticker sheet, the buttons and the lights of the show. Painters take pixel positions with
// y downwards, like every painter of the sprite tool; the garments are drawn on the child's own grid, so each
// one lands on the body when its node sits where the scene puts it.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "sprite_paint.h"

namespace sprites_dressup {

using namespace sprite_paint;

// The three paints of the garments: the cloth and its outline.
struct Paint {
    Color cloth, edge;
};

inline Paint PaintOf(int colour) {
    switch (colour) {
        case 0:
            return {Rgb(0xE63946), Rgb(0x7A1020)};
        case 1:
            return {Rgb(0x3A86FF), Rgb(0x123E80)};
        default:
            return {Rgb(0xFFC93C), Rgb(0x8A5A00)};
    }
}

inline const Color kSkin = Rgb(0xF6C9A0);
inline const Color kSkinEdge = Rgb(0x8A4E2E);
inline const Color kWhite = Rgb(0xFFFFFF);

// The corners of a star with `n` points around c, the first pointing up.
inline std::vector<Vec> StarCorners(Vec c, double outer, double inner, int n) {
    std::vector<Vec> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = -kPi / 2 + i * kPi / n, r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// Cloth lit from the upper left over the bump of a garment, with a faint weave.
inline Color Cloth(Color base, Vec p, Vec c, Vec r) {
    const double weave = 0.98 + 0.02 * std::sin(p.x * 1.9) * std::sin(p.y * 1.9);
    return Shade(Lit(base, p, c, r), weave);
}

// ---- The child ----

inline Color Kid(Vec p) {
    // A child standing with arms down, 300x600, in a white vest and denim shorts; no hair, no shoes.
    Color c;
    auto skin = [&](Vec centre, Vec r) { return Lit(kSkin, p, centre, r); };
    for (const double s : {-1.0, 1.0}) {
        const Vec hip{150 + s * 25, 390}, ankle{150 + s * 28, 548};
        Part(c, Segment(p, hip, ankle, 19), 4, kSkinEdge, [&] { return skin({hip.x, 470}, {22, 90}); });
        const Vec foot{150 + s * 34, 560};
        Part(c, Ellipse(p, foot, {26, 13}), 4, kSkinEdge, [&] { return skin(foot, {26, 13}); });
    }
    for (const double s : {-1.0, 1.0}) {
        const Vec shoulder{150 + s * 58, 240}, wrist{150 + s * 86, 372};
        Part(c, Segment(p, shoulder, wrist, 18), 4, kSkinEdge, [&] {
            return skin({wrist.x, 300}, {24, 90});
        });
        const Vec hand{150 + s * 88, 382};
        Part(c, Circle(p, hand, 20), 4, kSkinEdge, [&] { return skin(hand, {20, 20}); });
    }
    Part(c, RoundBox(p, {150, 392}, {64, 30}, 18), 4, Rgb(0x28336B), [&] {
        return Cloth(Rgb(0x5B6CBF), p, {150, 392}, {64, 30});
    });
    Part(c, RoundBox(p, {150, 300}, {66, 82}, 30), 4, Rgb(0x8C8577), [&] {
        return Cloth(Rgb(0xF4F1EA), p, {150, 300}, {66, 82});
    });
    Part(c, RoundBox(p, {150, 222}, {17, 18}, 6), 3, kSkinEdge, [&] { return Shade(kSkin, 0.88); });
    for (const double s : {-1.0, 1.0}) {
        const Vec ear{150 + s * 80, 142};
        Part(c, Circle(p, ear, 17), 4, kSkinEdge, [&] { return skin(ear, {17, 17}); });
    }
    Part(c, Circle(p, {150, 135}, 80), 4.5, kSkinEdge, [&] { return skin({150, 135}, {80, 80}); });
    // Rosy cheeks, then the eyes, the nose and a wide smile.
    for (const double x : {108.0, 192.0}) {
        const double d = Length({(p.x - x) / 14, (p.y - 166) / 9});
        if (Circle(p, {150, 135}, 80) < 0) c = Mix(c, Rgb(0xF28C8C), std::exp(-d * d * 1.5) * 0.6);
    }
    Eye(c, p, {122, 138}, 10);
    Eye(c, p, {178, 138}, 10);
    if (Arc(p, {150, 150}, 9, 0.6, 2.5, 2.2) < 0) c = Shade(kSkinEdge, 1.1);
    if (Arc(p, {150, 160}, 24, 0.45, 2.69, 3.2) < 0) c = Rgb(0x8A2B2B);
    return c;
}

// ---- Hair: 220x200 over the head, whose centre is at (110, 120) here ----

inline double FaceCut(Vec p) {
    return Ellipse(p, {110, 158}, {74, 72});
}

inline Color HairPaint(Vec p, double sd, Color base, Color edge) {
    Color c;
    Part(c, sd, 4, edge, [&] {
        // Strands: soft light bands across the hair.
        const double strand = 0.92 + 0.08 * std::sin(p.x * 0.45 + std::sin(p.y * 0.2) * 2);
        return Shade(Lit(base, p, {110, 100}, {96, 90}), strand);
    });
    return c;
}

template <int Style>
Color Hair(Vec p) {
    double sd = std::max(Ellipse(p, {110, 106}, {90, 78}), -FaceCut(p));
    Color base = Rgb(0x7A4A2A), edge = Rgb(0x3A2010);
    if (Style == 1) {
        // Bunches with red ties.
        base = Rgb(0xE0A84A), edge = Rgb(0x7A5210);
        for (const double x : {16.0, 204.0}) sd = std::min(sd, Circle(p, {x, 140}, 30));
    } else if (Style == 2) {
        // Curls: a ring of round locks over the top of the head.
        base = Rgb(0x4A2E1E), edge = Rgb(0x1E120A);
        double curls = 1e9;
        for (int i = 0; i <= 8; ++i) {
            const double a = kPi * (1.05 + i * 0.9 / 8);
            curls = std::min(curls, Circle(p, {110 + 84 * std::cos(a), 122 + 84 * std::sin(a)}, 27));
        }
        sd = std::min(sd, std::max(curls, -FaceCut(p) - 8));
    }
    Color c = HairPaint(p, sd, base, edge);
    if (Style == 1)
        for (const double x : {36.0, 184.0})
            Part(c, Circle(p, {x, 126}, 9), 3, Rgb(0x7A1020), [&] {
                return Gloss(Lit(Rgb(0xE63946), p, {x, 126}, {9, 9}), p, {x - 3, 123}, 3, 0.6);
            });
    return c;
}

// ---- Hats: 240x160, head top at (120, 90) ----

template <int Kind, int Colour>
Color Hat(Vec p) {
    const Paint paint = PaintOf(Colour);
    Color c;
    if (Kind == 0) {
        // A cap with its peak to the right and a button on top.
        Part(c, std::max(Ellipse(p, {120, 100}, {84, 64}), p.y - 102), 4, paint.edge, [&] {
            return Cloth(paint.cloth, p, {110, 70}, {84, 64});
        });
        Part(c, Ellipse(p, {184, 102}, {62, 12}), 4, paint.edge, [&] { return Shade(paint.cloth, 0.8); });
        Part(c, Circle(p, {112, 70}, 15), 2.5, paint.edge, [&] { return kWhite; });
        static const std::vector<Vec> star = StarCorners({112, 71}, 10, 4.5, 5);
        if (Polygon(p, star) < 0) c = paint.cloth;
        Part(c, Circle(p, {120, 36}, 8), 3, paint.edge, [&] { return Shade(paint.cloth, 1.1); });
    } else if (Kind == 1) {
        // A striped party hat with a white pompom.
        static const std::vector<Vec> cone = {{120, 14}, {176, 106}, {64, 106}};
        Part(c, Polygon(p, cone) - 2, 4, paint.edge, [&] {
            const bool stripe = Fract((p.x * 0.55 + p.y) / 26) < 0.5;
            return Shade(stripe ? paint.cloth : Mix(paint.cloth, kWhite, 0.7), 1.05 - (p.y - 14) / 400);
        });
        Part(c, RoundBox(p, {120, 104}, {62, 8}, 7), 3, paint.edge, [&] { return Shade(paint.cloth, 0.85); });
        Part(c, Circle(p, {120, 16}, 15), 3, Rgb(0x9A9A9A), [&] {
            return Gloss(Lit(kWhite, p, {120, 16}, {15, 15}), p, {115, 11}, 5, 0.5);
        });
    } else {
        // A wide sun hat with a white band and a flower.
        const Color straw = Mix(paint.cloth, kWhite, 0.25);
        Part(c, Ellipse(p, {120, 112}, {116, 20}), 4, paint.edge, [&] { return Shade(straw, 0.92); });
        Part(c, std::max(Ellipse(p, {120, 92}, {66, 50}), p.y - 112), 4, paint.edge, [&] {
            return Cloth(straw, p, {108, 70}, {66, 50});
        });
        if (std::max(Ellipse(p, {120, 92}, {66, 50}), std::abs(p.y - 100) - 7) < 0) c = Rgb(0xFAF6EE);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * kPi / 5;
            const Vec q{160 + 10 * std::cos(a), 98 + 10 * std::sin(a)};
            Part(c, Circle(p, q, 8), 2, Rgb(0xA0406A), [&] { return Rgb(0xFF9EC4); });
        }
        Part(c, Circle(p, {160, 98}, 6), 2, Rgb(0x8A5A00), [&] { return Rgb(0xFFD23F); });
    }
    return c;
}

// ---- Tops: 260x220, the torso's centre at (130, 100), shoulders at y 40 ----

template <int Kind, int Colour>
Color Top(Vec p) {
    const Paint paint = PaintOf(Colour);
    Color c;
    const double neck = Circle(p, {130, 16}, 28);
    if (Kind == 0) {
        // A T-shirt with a white heart on it.
        double sd = RoundBox(p, {130, 106}, {72, 84}, 26);
        for (const double s : {-1.0, 1.0})
            sd = std::min(sd, Segment(p, {130 + s * 54, 48}, {130 + s * 80, 100}, 28));
        Part(c, std::max(sd, -neck), 4, paint.edge, [&] {
            return Cloth(paint.cloth, p, {120, 90}, {90, 100});
        });
        const double heart = std::min({Circle(p, {121, 104}, 11), Circle(p, {139, 104}, 11),
                                       Polygon(p, {{111, 110}, {149, 110}, {130, 132}})});
        if (heart < 0) c = Mix(kWhite, paint.cloth, 0.08);
    } else if (Kind == 1) {
        // A dress: puffed shoulders, a bodice and a wide skirt with white dots.
        double sd = std::min(RoundBox(p, {130, 72}, {62, 54}, 22),
                             Polygon(p, {{74, 112}, {186, 112}, {250, 212}, {10, 212}}) - 4);
        for (const double s : {-1.0, 1.0}) sd = std::min(sd, Circle(p, {130 + s * 62, 44}, 22));
        Part(c, std::max(sd, -neck), 4, paint.edge, [&] {
            Color cloth = Cloth(paint.cloth, p, {120, 110}, {110, 110});
            const Vec cell{std::floor(p.x / 30) * 30 + 15, std::floor(p.y / 30) * 30 + 15};
            if (p.y > 120 && Circle(p, cell, 5) < 0) cloth = Mix(cloth, kWhite, 0.85);
            return cloth;
        });
        Part(c, RoundBox(p, {130, 118}, {60, 7}, 6), 2.5, paint.edge, [&] { return Rgb(0xFAF6EE); });
    } else {
        // A striped jumper with long sleeves and cuffs.
        double sd = RoundBox(p, {130, 106}, {74, 86}, 24);
        for (const double s : {-1.0, 1.0})
            sd = std::min(sd, Segment(p, {130 + s * 52, 46}, {130 + s * 86, 162}, 26));
        Part(c, std::max(sd, -neck), 4, paint.edge, [&] {
            const bool stripe = Fract(p.y / 28) < 0.5;
            return Cloth(stripe ? paint.cloth : Mix(paint.cloth, kWhite, 0.6), p, {120, 90}, {96, 100});
        });
        for (const double s : {-1.0, 1.0})
            Part(c, Segment(p, {130 + s * 83, 154}, {130 + s * 88, 168}, 22), 3, paint.edge,
                 [&] { return Shade(paint.cloth, 0.8); });
        if (std::abs(neck + 4) < 4 && p.y < 48) c = Shade(paint.cloth, 0.8);
    }
    return c;
}

// ---- Shoes: 220x80, the feet's centres at (76, 35) and (144, 35) ----

template <int Kind, int Colour>
Color Shoes(Vec p) {
    const Paint paint = PaintOf(Colour);
    Color c;
    for (const double s : {-1.0, 1.0}) {
        const double x = 110 + s * 34;
        if (Kind == 0) {
            // Trainers: white soles and toe caps, white laces.
            const Vec body{x + s * 4, 40};
            Part(c, RoundBox(p, body, {36, 20}, 17), 4, paint.edge, [&] {
                if (p.y > 50) return Rgb(0xF4F4F4);
                if (Circle(p, {x + s * 30, 42}, 12) < 0) return Rgb(0xFAFAFA);
                return Cloth(paint.cloth, p, body, {36, 20});
            });
            for (int i = 0; i < 2; ++i)
                if (Segment(p, {x - 10 + i * 10, 27}, {x - 4 + i * 10, 35}, 2.2) < 0) c = kWhite;
        } else if (Kind == 1) {
            // Boots with a dark sole.
            Part(c,
                 std::min(RoundBox(p, {x - s * 3, 20}, {23, 22}, 8),
                          RoundBox(p, {x + s * 6, 46}, {36, 16}, 14)),
                 4, paint.edge, [&] {
                     if (p.y > 56) return Rgb(0x4A3A30);
                     return Cloth(paint.cloth, p, {x, 30}, {40, 34});
                 });
            if (std::abs(p.y - 8) < 3 && std::abs(p.x - (x - s * 3)) < 22) c = Mix(paint.cloth, kWhite, 0.5);
        } else {
            // Ballet shoes with a white bow.
            Part(c, Ellipse(p, {x + s * 3, 42}, {34, 16}), 4, paint.edge, [&] {
                return Gloss(Cloth(paint.cloth, p, {x, 40}, {34, 16}), p, {x - 8, 36}, 8, 0.35);
            });
            Part(c, Ellipse(p, {x - s * 4, 38}, {16, 7}), 2, paint.edge,
                 [&] { return Shade(paint.cloth, 0.6); });
            for (const double d : {-1.0, 1.0})
                Part(c, Circle(p, {x + s * 14 + d * 6, 32}, 5), 1.5, Rgb(0x9A9A9A), [&] { return kWhite; });
        }
    }
    return c;
}

// ---- Furniture and props ----

inline Color Wood(Vec p, Color base) {
    const double grain = 0.93 + 0.07 * std::sin(p.y * 0.08 + std::sin(p.x * 0.05) * 3);
    return Shade(base, grain);
}

inline Color Mirror(Vec p) {
    // An oval mirror in a pink frame on two little legs, 340x520.
    Color c;
    const Color frame = Rgb(0xF29AC0), frameEdge = Rgb(0x8A3A5C);
    for (const double s : {-1.0, 1.0})
        Part(c, Segment(p, {170 + s * 56, 420}, {170 + s * 86, 500}, 11), 4, frameEdge, [&] {
            return Lit(frame, p, {170 + s * 70, 460}, {14, 50});
        });
    Part(c, RoundBox(p, {170, 504}, {112, 11}, 9), 4, frameEdge, [&] { return Shade(frame, 0.85); });
    Part(c, Ellipse(p, {170, 228}, {160, 212}), 4.5, frameEdge, [&] {
        return Lit(frame, p, {170, 228}, {160, 212});
    });
    Part(c, Ellipse(p, {170, 228}, {134, 186}), 3, Shade(frameEdge, 1.2), [&] {
        Color glass = Mix(Rgb(0xE6F6FF), Rgb(0xA9D8F0), (p.y - 42) / 372);
        // Two pale streaks across the glass.
        const double u = p.x + p.y * 0.7;
        if (std::abs(u - 250) < 16 || std::abs(u - 292) < 6) glass = Mix(glass, kWhite, 0.6);
        return glass;
    });
    // A heart on the top of the frame.
    const double top = std::min(
        {Circle(p, {161, 20}, 10), Circle(p, {179, 20}, 10), Polygon(p, {{152, 25}, {188, 25}, {170, 44}})});
    Part(c, top, 3, Rgb(0x7A1020), [&] { return Gloss(Rgb(0xE63946), p, {160, 16}, 5, 0.5); });
    return c;
}

inline Color Wardrobe(Vec p) {
    // A wooden wardrobe opened wide, 480x860, with three shelves for the garments and one for the paints.
    Color c;
    const Color wood = Rgb(0xC98B52), edge = Rgb(0x5A3418);
    Part(c, RoundBox(p, {240, 434}, {232, 422}, 30), 4.5, edge, [&] { return Wood(p, wood); });
    Part(c, RoundBox(p, {240, 450}, {206, 390}, 18), 3, Shade(edge, 1.2),
         [&] { return Wood(p, Rgb(0xF3DDBF)); });
    for (const double y : {244.0, 484.0, 724.0})
        Part(c, RoundBox(p, {240, y}, {206, 9}, 4), 3, edge, [&] { return Shade(Wood(p, wood), 1.05); });
    // A crest of three little hearts on the top rail.
    for (int i = -1; i <= 1; ++i) {
        const double x = 240 + i * 40;
        const double h = std::min({Circle(p, {x - 6, 30}, 7), Circle(p, {x + 6, 30}, 7),
                                   Polygon(p, {{x - 12, 33}, {x + 12, 33}, {x, 46}})});
        Part(c, h, 2, edge, [&] { return Rgb(0xFF7FA8); });
    }
    return c;
}

inline Color StickerSheet(Vec p) {
    // A sheet of sticker paper with a dashed cut line, 380x140.
    Color c;
    Part(c, RoundBox(p, {190, 72}, {184, 64}, 18), 3, Rgb(0xB9A98A), [&] {
        Color paper = Mix(Rgb(0xFFFDF5), Rgb(0xF3EAD5), (p.y - 8) / 128);
        const double line = std::abs(RoundBox(p, {190, 72}, {170, 50}, 12));
        const double along = Fract((p.x + p.y) / 18);
        if (line < 1.5 && along < 0.55) paper = Rgb(0xD8C8A8);
        return paper;
    });
    return c;
}

// A round button of `face` with a darker rim, like the house button.
inline void RoundButton(Color& c, Vec p, double size, Color face, Color rim) {
    const Vec m{size / 2, size / 2};
    Part(c, Circle(p, m, size / 2 - 5), 4, Shade(rim, 0.6), [&] { return rim; });
    Part(c, Circle(p, m, size / 2 - 13), 0, rim, [&] {
        return Gloss(Lit(face, p, m, {size / 2, size / 2}), p, {m.x - size / 5, m.y - size / 5}, size / 5,
                     0.35);
    });
}

inline Color UndoButton(Vec p) {
    // 140x140: a white arrow turning back.
    Color c;
    RoundButton(c, p, 140, Rgb(0x2EC4B6), Rgb(0x15707A));
    if (Arc(p, {74, 76}, 30, -kPi * 0.9, kPi * 0.75, 7) < 0) c = kWhite;
    if (Polygon(p, {{22, 74}, {62, 74}, {42, 98}}) < 0) c = kWhite;
    return c;
}

inline Color SurpriseButton(Vec p) {
    // 160x160: a red present with a yellow ribbon and bow.
    Color c;
    const Color red = Rgb(0xE63946), edge = Rgb(0x6B0F1A), ribbon = Rgb(0xFFD23F), ribbonEdge = Rgb(0x8A5A00);
    for (const double s : {-1.0, 1.0})
        Part(c, Ellipse(Turn(p, {80 + s * 20, 34}, s * 30), {80 + s * 20, 34}, {22, 13}), 3, ribbonEdge, [&] {
            return Lit(ribbon, p, {80 + s * 20, 34}, {22, 13});
        });
    Part(c, RoundBox(p, {80, 104}, {56, 46}, 8), 4, edge, [&] { return Lit(red, p, {80, 104}, {56, 46}); });
    Part(c, RoundBox(p, {80, 62}, {64, 14}, 6), 4, edge, [&] {
        return Lit(Shade(red, 1.1), p, {80, 62}, {64, 14});
    });
    if (std::abs(p.x - 80) < 10 && RoundBox(p, {80, 96}, {64, 56}, 8) < 0)
        c = Lit(ribbon, p, {80, 96}, {10, 56});
    Part(c, Circle(p, {80, 46}, 9), 2.5, ribbonEdge, [&] { return ribbon; });
    return c;
}

inline Color ShowButton(Vec p) {
    // 160x160: a purple button with a shining star.
    Color c;
    RoundButton(c, p, 160, Rgb(0x9B5DE5), Rgb(0x4B2380));
    static const std::vector<Vec> star = StarCorners({80, 84}, 44, 19, 5);
    Part(c, Polygon(p, star), 3, Rgb(0x8A5A00),
         [&] { return Mix(Rgb(0xFFF2A0), Rgb(0xFFB800), (p.y - 40) / 90); });
    return c;
}

template <int Direction>
Color Arrow(Vec p) {
    // 96x96: a green button with a white chevron pointing left (-1) or right (1).
    Color c;
    RoundButton(c, p, 96, Rgb(0x7BD389), Rgb(0x2E7D46));
    const double tip = 48 + Direction * 14, back = 48 - Direction * 10;
    if (std::min(Segment(p, {back, 28}, {tip, 48}, 6), Segment(p, {tip, 48}, {back, 68}, 6)) < 0) c = kWhite;
    return c;
}

template <int Colour>
Color Pot(Vec p) {
    // 120x120: a tin of paint brimming over.
    const Paint paint = PaintOf(Colour);
    Color c;
    const Color tin = Rgb(0xC8CDD3), tinEdge = Rgb(0x5A6068);
    Part(c, RoundBox(p, {60, 76}, {40, 36}, 10), 4, tinEdge, [&] { return Lit(tin, p, {60, 76}, {40, 36}); });
    const double paintSd =
        std::min({Ellipse(p, {60, 42}, {44, 14}), Circle(p, {30, 56}, 9), Circle(p, {84, 62}, 8),
                  Segment(p, {30, 50}, {30, 68}, 7), Segment(p, {84, 50}, {84, 74}, 6)});
    Part(c, paintSd, 3.5, paint.edge, [&] {
        return Gloss(Lit(paint.cloth, p, {60, 46}, {44, 22}), p, {48, 38}, 8, 0.55);
    });
    return c;
}

inline Color Glow(Vec p) {
    // 420x420: a warm round glow, clear at the rim.
    const double d = Length({p.x - 210, p.y - 210}) / 210;
    return {1.0, 0.93, 0.7, std::clamp(0.55 * (1 - d * d), 0.0, 1.0)};
}

inline Color Spotlight(Vec p) {
    // 460x700: a beam widening from the top and a bright pool where it lands.
    const double t = p.y / 700, half = 40 + t * 190;
    const double across = std::abs(p.x - 230) / half;
    double a = across < 1 ? 0.6 * (1 - across * across) * (0.4 + 0.6 * t) : 0;
    const double pool = Length({(p.x - 230) / 220, (p.y - 640) / 50});
    a = std::max(a, pool < 1 ? 0.6 * (1 - pool * pool) : 0.0);
    return {1.0, 0.97, 0.78, std::clamp(a, 0.0, 1.0)};
}

inline Color Confetti(Vec p) {
    // 460x460: bits of coloured paper and streamers, scattered the same way each run.
    static const int kColours[] = {0xE63946, 0x3A86FF, 0xFFC93C, 0x7BD389, 0xFF7FA8, 0x9B5DE5};
    Color c;
    for (int i = 0; i < 70; ++i) {
        const Vec m{20 + Hash(i * 3) * 420, 20 + Hash(i * 3 + 1) * 420};
        const Color paint = Rgb(kColours[i % 6]);
        const Vec q = Turn(p, m, Hash(i * 3 + 2) * 180);
        const double sd = i % 3 == 0 ? Circle(p, m, 6) : RoundBox(q, m, {9, 4.5}, 1.5);
        Part(c, sd, 1.5, Shade(paint, 0.55), [&] { return paint; });
    }
    return c;
}

inline Color Sparkle(Vec p) {
    // 96x96: a four-pointed twinkle with a soft glow.
    const Vec m{48, 48};
    const double d = Length(Sub(p, m)) / 46;
    Color c{1.0, 0.95, 0.6, std::clamp(0.45 * (1 - d), 0.0, 1.0)};
    static const std::vector<Vec> star = {{48, 2},  {56, 40}, {94, 48}, {56, 56},
                                          {48, 94}, {40, 56}, {2, 48},  {40, 40}};
    Part(c, Polygon(p, star), 2, Rgb(0xE0A000), [&] { return Mix(kWhite, Rgb(0xFFE066), d * 1.6); });
    return c;
}

inline Color Rug(Vec p) {
    // 520x160: a round rug of pink rings for the child to stand on.
    static const int kRings[] = {0xFFB3C8, 0xFFF0B3, 0xC8E6FF, 0xFFB3C8};
    const double d = Length({(p.x - 260) / 256, (p.y - 80) / 76});
    if (d > 1) return {};
    const Color ring = Rgb(kRings[std::min(3, static_cast<int>(d * 4))]);
    return Shade(ring, 0.9 + 0.1 * std::sin(d * 60));
}

inline Color Room(Vec p) {
    // 960x540 (drawn twice as large on screen): lilac striped wallpaper with hearts, bunting, a skirting
    // board and a wooden floor.
    if (p.y > 380) {
        const double plank = std::floor((p.y - 380) / 26);
        const double joint = Fract((p.x + Hash(static_cast<int>(plank)) * 300) / 240);
        Color floor = Shade(Rgb(0xD9A46A), 0.92 + 0.1 * Hash(static_cast<int>(plank) * 7));
        floor = Shade(floor, 0.96 + 0.04 * std::sin(p.x * 0.05 + plank));
        if (Fract((p.y - 380) / 26) < 0.06 || joint < 0.006) floor = Shade(floor, 0.75);
        return floor;
    }
    if (p.y > 362) return p.y > 376 ? Rgb(0xB58CB8) : Rgb(0xF5EEF7);
    const bool light = static_cast<int>(std::floor(p.x / 36)) % 2 == 0;
    Color c = light ? Rgb(0xF1DDF2) : Rgb(0xE8CFEA);
    if (light) {
        const Vec m{std::floor(p.x / 36) * 36 + 18, std::floor(p.y / 54) * 54 + 27};
        const Vec q = Sub(p, m);
        const double heart = std::min(
            {Circle(q, {-3.2, -2}, 4), Circle(q, {3.2, -2}, 4), Polygon(q, {{-6.8, 0}, {6.8, 0}, {0, 7.5}})});
        if (heart < 0) c = Rgb(0xFFB3CF);
    }
    // Bunting along the top, on a gently sagging string.
    const double sag = 14 + 10 * std::sin(p.x / 960 * kPi * 2) * std::sin(p.x / 960 * kPi * 2);
    if (std::abs(p.y - sag) < 1.3) c = Rgb(0x8A6A50);
    static const int kFlags[] = {0xE63946, 0xFFC93C, 0x3A86FF, 0x7BD389, 0xFF7FA8};
    const double slot = std::floor(p.x / 40);
    const double cx = slot * 40 + 20, top = 14 + 10 * std::pow(std::sin(cx / 960 * kPi * 2), 2);
    if (Polygon(p, {{cx - 14, top}, {cx + 14, top}, {cx, top + 30}}) < 0)
        c = Rgb(kFlags[static_cast<int>(slot) % 5]);
    return c;
}

}  // namespace sprites_dressup
