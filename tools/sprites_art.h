// Painters of the art room's sprites: the easel and its paper, the slate, paint pots and the brush, the
// stamps and what they print, the puzzle's board, card and shapes, and the conveyor with what rides on it.
// Drawn like the room's toys: soft outlines, light from the upper left, a gloss where a thing is shiny.
#pragma once

#include <cmath>
#include <vector>

#include "sprite_paint.h"

namespace sprites_art {

using namespace sprite_paint;

// The corners of a star of n points round c, the first pointing up.
inline std::vector<Vec> StarCorners(Vec c, double outer, double inner, int n) {
    std::vector<Vec> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = -kPi / 2 + i * kPi / n, r = i % 2 ? inner : outer;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

inline double HeartShape(Vec p, Vec c, double s) {
    // Two lobes and a point, s the half width.
    const double lobes = std::min(Circle(p, {c.x - s * 0.45, c.y - s * 0.2}, s * 0.5),
                                  Circle(p, {c.x + s * 0.45, c.y - s * 0.2}, s * 0.5));
    return SmoothUnion(lobes, Polygon(p, {{c.x - s * 0.9, c.y}, {c.x + s * 0.9, c.y}, {c.x, c.y + s * 0.95}}),
                       4);
}

inline double FlowerShape(Vec p, Vec c, double s) {
    double petals = 1e9;
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        petals =
            std::min(petals, Circle(p, {c.x + s * 0.5 * std::cos(a), c.y + s * 0.5 * std::sin(a)}, s * 0.42));
    }
    return petals;
}

// Warm wood with a grain that runs along x (or along y when `across`).
inline Color Wood(Vec p, Color base, bool across = false) {
    const double u = across ? p.y : p.x, v = across ? p.x : p.y;
    const double grain = 0.93 + 0.07 * std::sin(u * 0.08 + std::sin(v * 0.21) * 2.2) +
                         0.03 * std::sin(v * 1.3 + Hash(static_cast<int>(u / 40)) * 6);
    return Shade(base, grain);
}

// ---- The easel and the slate ----

// A wooden easel, 420x300: two splayed legs, a top rail with a clip and a deep tray under the paper.
inline Color Easel(Vec p) {
    Color c;
    const Color edge = Rgb(0x4A2A12);
    const Color wood = Rgb(0xC8864A);
    const double legL = Segment(p, {96, 18}, {40, 294}, 11);
    const double legR = Segment(p, {324, 18}, {380, 294}, 11);
    const double back = Segment(p, {210, 24}, {210, 292}, 9);
    Part(c, back, 3, edge, [&] { return Shade(Wood(p, wood, true), 0.72); });
    Part(c, std::min(legL, legR), 3, edge, [&] {
        return Lit(Wood(p, wood, true), p, {p.x, 150}, {14, 150});
    });
    // The top rail and its clip.
    Part(c, RoundBox(p, {210, 14}, {150, 8}, 4), 3, edge, [&] { return Shade(Wood(p, wood), 1.08); });
    Part(c, RoundBox(p, {210, 22}, {18, 10}, 3), 2, Rgb(0x555555), [&] {
        return Gloss(Rgb(0xB8BEC6), p, {204, 18}, 6, 0.7);
    });
    // The tray: a thick ledge the crayons rest on, with a lip at the front.
    Part(c, RoundBox(p, {210, 262}, {204, 28}, 8), 3, edge, [&] {
        Color w = Wood(p, Rgb(0xB5733C));
        if (p.y < 244) w = Shade(w, 1.15);
        if (std::abs(p.y - 244) < 1.5) w = Shade(w, 0.6);
        return Shade(w, 1.05 - 0.2 * (p.y - 234) / 56);
    });
    return c;
}

// The easel's sheet of paper, 400x254: warm white with a soft grain, a shadow at the top under the clip.
inline Color Paper(Vec p) {
    const double sd = RoundBox(p, {200, 127}, {198, 125}, 3);
    return Outlined(sd, 2, Rgb(0xC9BFA8), [&] {
        const double grain = Hash(static_cast<int>(p.x * 0.7) * 911 + static_cast<int>(p.y * 0.7) * 37);
        Color c = Shade(Rgb(0xFFFCF2), 0.985 + 0.02 * grain);
        c = Mix(c, Rgb(0xE8DDC8), std::exp(-p.y / 6) * 0.6);
        // A faint curl at the lower corners.
        const double curl = std::max(0.0, 1 - Length(Sub(p, {0, 254})) / 40) +
                            std::max(0.0, 1 - Length(Sub(p, {400, 254})) / 40);
        return Mix(c, Rgb(0xEFE6D2), curl * 0.8);
    });
}

// The slate's wooden frame, 430x330, with a chalk ledge at the bottom.
inline Color SlateFrame(Vec p) {
    Color c;
    const Color edge = Rgb(0x4A2A12);
    Part(c, RoundBox(p, {215, 160}, {211, 156}, 16), 3, edge, [&] {
        const Color w = Wood(p, Rgb(0xB97A45), std::abs(p.x - 215) > 190);
        const double inner = RoundBox(p, {215, 160}, {190, 140}, 4);
        return Shade(w, inner > -2 && inner < 3 ? 0.65 : 1.08 - 0.18 * p.y / 330);
    });
    Part(c, RoundBox(p, {215, 318}, {150, 9}, 4), 2, edge,
         [&] { return Shade(Wood(p, Rgb(0xA76A38)), 1.1); });
    // A stick of chalk on the ledge.
    Part(c, RoundBox(p, {300, 308}, {26, 6}, 5), 2, Rgb(0x8C8C8C), [&] { return Rgb(0xF6F4EE); });
    return c;
}

// The slate's board, 380x280: deep green, smudged with old chalk.
inline Color Slate(Vec p) {
    const Color base = Rgb(0x2F4D3E);
    const double smudge =
        0.5 + 0.5 * std::sin(p.x * 0.021 + std::sin(p.y * 0.017) * 3) * std::sin(p.y * 0.025 + 1.3);
    Color c = Mix(base, Rgb(0x4A6B5B), smudge * 0.35);
    const double grain = Hash(static_cast<int>(p.x) * 577 + static_cast<int>(p.y) * 29);
    c = Shade(c, 0.97 + 0.05 * grain);
    // Darker towards the frame.
    const double edge = std::min(std::min(p.x, 380 - p.x), std::min(p.y, 280 - p.y));
    return Shade(c, 0.78 + 0.22 * std::clamp(edge / 30, 0.0, 1.0));
}

// ---- Paint and the brush ----

// A round glass pot of paint with a lid hinged open, 120x120.
inline Color Pot(Vec p, Color paint) {
    Color c;
    const Color edge = Shade(paint, 0.35);
    // The jar.
    Part(c, RoundBox(p, {60, 72}, {42, 40}, 16), 3, Rgb(0x3A3A48), [&] {
        Color g = Lit(paint, p, {50, 70}, {44, 44});
        // The glass shows a lighter band above the paint.
        if (p.y < 50) g = Mix(Rgb(0xDDEBF2), g, 0.25);
        return Gloss(g, p, {36, 58}, 9, 0.75);
    });
    // The paint's surface seen through the opening, and a drip down the side.
    Part(c, Ellipse(p, {60, 36}, {38, 10}), 2, edge, [&] {
        return Gloss(Shade(paint, 1.1), p, {48, 33}, 8, 0.5);
    });
    Part(c, SmoothUnion(Segment(p, {86, 36}, {86, 60}, 5), Circle(p, {86, 62}, 6), 3), 2, edge,
         [&] { return Shade(paint, 1.05); });
    // The rim.
    Part(c, std::abs(Ellipse(p, {60, 36}, {42, 12})) - 2.5, 1, Rgb(0x3A3A48), [&] { return Rgb(0xE8EEF2); });
    return c;
}
inline Color PotRed(Vec p) {
    return Pot(p, Rgb(0xE8333D));
}
inline Color PotYellow(Vec p) {
    return Pot(p, Rgb(0xFFCC1A));
}
inline Color PotBlue(Vec p) {
    return Pot(p, Rgb(0x2B6BE6));
}
inline Color PotGreen(Vec p) {
    return Pot(p, Rgb(0x38B24D));
}

// A paint brush standing up, 56x220: a red wooden handle and a metal ferrule; the bristles are a sprite
// of their own so that they can take the paint's colour.
inline Color Brush(Vec p) {
    Color c;
    Part(c, SmoothUnion(RoundBox(p, {28, 150}, {11, 64}, 10), Circle(p, {28, 208}, 10), 6), 3, Rgb(0x5A1410),
         [&] {
             return Gloss(Lit(Rgb(0xD8432E), p, {24, 150}, {14, 80}), p, {22, 120}, 5, 0.5);
         });
    Part(c, RoundBox(p, {28, 72}, {15, 18}, 3), 3, Rgb(0x4A4A4A), [&] {
        Color m = Lit(Rgb(0xB8BEC6), p, {24, 72}, {17, 20});
        if (std::abs(p.y - 62) < 1.5 || std::abs(p.y - 82) < 1.5) m = Shade(m, 0.7);
        return Gloss(m, p, {20, 66}, 4, 0.8);
    });
    return c;
}

// The bristles, 40x54, white so that the tint is the paint on them.
inline Color BrushPaint(Vec p) {
    const double sd = SmoothUnion(RoundBox(p, {20, 34}, {16, 18}, 6), Ellipse(p, {20, 10}, {9, 10}), 6);
    return Outlined(sd, 2.5, Rgb(0x707070), [&] {
        const double strand = 0.9 + 0.1 * std::sin(p.x * 1.6);
        return Shade(Rgb(0xFFFFFF), strand * (1.02 - 0.15 * std::clamp((p.x - 6) / 28, 0.0, 1.0)));
    });
}

// ---- Stamps ----

// A rubber stamp standing on its pad, 120x140: a round wooden knob, a block, and its picture on the front.
template <class Shape>
inline Color Stamp(Vec p, Color ink, Shape shape) {
    Color c;
    const Color edge = Rgb(0x4A2A12);
    Part(c, Circle(p, {60, 26}, 20), 3, edge, [&] {
        return Gloss(Lit(Rgb(0xD89A5B), p, {56, 24}, {22, 22}), p, {52, 18}, 6, 0.6);
    });
    Part(c, RoundBox(p, {60, 52}, {12, 12}, 3), 3, edge, [&] { return Wood(p, Rgb(0xB97A45), true); });
    Part(c, RoundBox(p, {60, 94}, {50, 34}, 8), 3, edge,
         [&] { return Shade(Wood(p, Rgb(0xC8864A)), 1.08 - 0.2 * (p.y - 60) / 68); });
    // The rubber foot, inked.
    Part(c, RoundBox(p, {60, 130}, {46, 6}, 3), 2, Shade(ink, 0.4), [&] { return Shade(ink, 0.85); });
    Part(c, shape(p, Vec{60, 94}), 2.5, Shade(ink, 0.45), [&] {
        return Gloss(Lit(ink, p, {58, 92}, {26, 26}), p, {50, 84}, 6, 0.5);
    });
    return c;
}
inline Color StampStar(Vec p) {
    return Stamp(p, Rgb(0xF2A516), [](Vec q, Vec c) { return Polygon(q, StarCorners(c, 26, 11, 5)); });
}
inline Color StampHeart(Vec p) {
    return Stamp(p, Rgb(0xE8457A), [](Vec q, Vec c) { return HeartShape(q, {c.x, c.y - 2}, 26); });
}
inline Color StampFlower(Vec p) {
    return Stamp(p, Rgb(0x8E5BD0), [](Vec q, Vec c) { return FlowerShape(q, c, 26); });
}

// What a stamp prints, 128x128: the picture in ink, uneven as a real print is.
template <class Shape>
inline Color Print(Vec p, Color ink, Shape shape) {
    const double sd = shape(p);
    if (sd > 0) return {};
    const double grain = Hash(static_cast<int>(p.x * 0.5) * 733 + static_cast<int>(p.y * 0.5) * 41);
    const double inkiness = 0.82 + 0.18 * std::sin(p.x * 0.13 + p.y * 0.07) * std::sin(p.y * 0.11);
    Color c = Shade(ink, inkiness);
    // A darker rim where the rubber pressed hardest, and a few specks the ink missed.
    if (sd > -4) c = Shade(ink, 0.8);
    return Color{c.r, c.g, c.b, grain < 0.06 ? 0.35 : 0.95};
}
inline Color PrintStar(Vec p) {
    return Print(p, Rgb(0xF2A516), [](Vec q) { return Polygon(q, StarCorners({64, 68}, 60, 25, 5)); });
}
inline Color PrintHeart(Vec p) {
    return Print(p, Rgb(0xE8457A), [](Vec q) { return HeartShape(q, {64, 60}, 58); });
}
inline Color PrintFlower(Vec p) {
    return Print(p, Rgb(0x8E5BD0), [](Vec q) {
        return std::min(FlowerShape(q, {64, 64}, 62), Circle(q, {64, 64}, 16));
    });
}

// ---- The puzzle ----

inline constexpr int kPuzzleRed = 0xE8333D;
inline constexpr int kPuzzleYellow = 0xFFC21A;
inline constexpr int kPuzzleBlue = 0x2B6BE6;
inline Color PuzzleRed() {
    return Rgb(kPuzzleRed);
}
inline Color PuzzleYellow() {
    return Rgb(kPuzzleYellow);
}
inline Color PuzzleBlue() {
    return Rgb(kPuzzleBlue);
}

inline double ShapeCircle(Vec p, Vec c, double s) {
    return Circle(p, c, s);
}
inline double ShapeSquare(Vec p, Vec c, double s) {
    return RoundBox(p, c, {s * 0.9, s * 0.9}, s * 0.2);
}
inline double ShapeTriangle(Vec p, Vec c, double s) {
    return Polygon(p, {{c.x, c.y - s}, {c.x + s * 1.05, c.y + s * 0.8}, {c.x - s * 1.05, c.y + s * 0.8}}) -
           s * 0.08;
}

// A chunky wooden puzzle piece, 96x96.
template <double (*Shape)(Vec, Vec, double)>
inline Color Piece(Vec p, Color paint) {
    const double sd = Shape(p, {48, 50}, 40);
    return Outlined(sd, 3.5, Shade(paint, 0.35), [&] {
        const Color c = Shade(paint, 0.8 + 0.35 * std::clamp(-sd / 10, 0.0, 1.0) * (1.1 - p.y / 120));
        return Gloss(c, p, {34, 32}, 9, 0.55);
    });
}
// One piece in one of the three colours, as a painter of its own for the sprite table.
template <double (*Shape)(Vec, Vec, double), int Hex>
inline Color PieceOf(Vec p) {
    return Piece<Shape>(p, Rgb(Hex));
}

// The puzzle's board, 440x170: a light wooden tray with three hollows for the shapes.
inline Color PuzzleBoard(Vec p) {
    Color c;
    Part(c, RoundBox(p, {220, 85}, {216, 81}, 22), 3, Rgb(0x4A2A12), [&] {
        Color w = Shade(Wood(p, Rgb(0xE2B27A)), 1.06 - 0.18 * p.y / 170);
        for (double x : {265.0, 370.0})
            if (Segment(p, {x - 52, 18}, {x - 52, 152}, 1.2) < 0) w = Shade(w, 0.8);
        for (double x : {175.0, 280.0, 385.0})
            if (Circle(p, {x, 85}, 56) < 0) w = Shade(w, 0.88);
        return w;
    });
    return c;
}

// The card that shows how the shapes are to be coloured, 110x150: a red circle, a yellow square and a
// blue triangle, top to bottom.
inline Color PuzzleCard(Vec p) {
    Color c;
    Part(c, RoundBox(p, {55, 75}, {51, 71}, 10), 3, Rgb(0x6B5A48),
         [&] { return Shade(Rgb(0xFFF8E8), 1.02 - 0.1 * p.y / 150); });
    Part(c, ShapeCircle(p, {55, 32}, 16), 2.5, Shade(PuzzleRed(), 0.35), [&] { return PuzzleRed(); });
    Part(c, ShapeSquare(p, {55, 75}, 15), 2.5, Shade(PuzzleYellow(), 0.35), [&] { return PuzzleYellow(); });
    Part(c, ShapeTriangle(p, {55, 118}, 16), 2.5, Shade(PuzzleBlue(), 0.35), [&] { return PuzzleBlue(); });
    return c;
}

// The gold star a solved puzzle puts on its card, 170x170, with a ring of small sparks.
inline Color Sparkle(Vec p) {
    Color c;
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + kPi / 8;
        const Vec s{85 + 72 * std::cos(a), 85 + 72 * std::sin(a)};
        Part(c, Polygon(p, StarCorners(s, 10, 4, 4)), 1.5, Rgb(0xB86A00), [&] { return Rgb(0xFFF1A8); });
    }
    const double star = Polygon(p, StarCorners({85, 90}, 62, 27, 5));
    Part(c, star, 4, Rgb(0x8A4B00), [&] {
        Color g = Mix(Rgb(0xFFF0A0), Rgb(0xF5A300), (p.y - 30) / 110);
        g = Shade(g, 0.78 + 0.3 * std::clamp(-star / 9, 0.0, 1.0));
        return Gloss(g, p, {70, 62}, 12, 0.7);
    });
    return c;
}

// ---- The conveyor ----

// A conveyor belt, 440x60, drawn twice as large: a dark rubber belt over rollers on a green frame.
inline Color Conveyor(Vec p) {
    Color c;
    const Color edge = Rgb(0x1E2A24);
    // Two legs.
    for (double x : {60.0, 380.0})
        Part(c, RoundBox(p, {x, 48}, {7, 11}, 3), 2, edge, [&] { return Shade(Rgb(0x5F7A6A), 0.9); });
    Part(c, RoundBox(p, {220, 26}, {214, 16}, 15), 2.5, edge, [&] {
        Color f = Lit(Rgb(0x4FA37A), p, {220, 22}, {220, 22});
        // The belt on top with its ridges.
        if (p.y < 17) {
            f = Shade(Rgb(0x3A3F47), 1.0 + 0.25 * (std::fmod(p.x, 18.0) < 3 ? -1 : 0));
            f = Shade(f, 1.15 - p.y / 40);
        }
        return f;
    });
    // The rollers' ends along the frame.
    for (int i = 0; i < 9; ++i) {
        const Vec r{28 + i * 48.0, 28};
        Part(c, Circle(p, r, 7), 2, edge, [&] {
            return Gloss(Rgb(0xC9D1D6), p, {r.x - 2, r.y - 2}, 3, 0.8);
        });
    }
    return c;
}

// A tube of paint lying down, 150x76: a squeezed tube with a cap and a blob of blue at its mouth.
inline Color PaintTube(Vec p) {
    Color c;
    const double body = Polygon(p, {{22, 22}, {104, 14}, {104, 62}, {22, 54}});
    Part(c, SmoothUnion(body, RoundBox(p, {18, 38}, {6, 18}, 3), 4), 3, Rgb(0x3A3A48), [&] {
        Color t = Lit(Rgb(0xF2F2F0), p, {64, 34}, {50, 26});
        if (p.x > 40 && p.x < 90 && std::abs(p.y - 38) < 11) t = Lit(Rgb(0x2B6BE6), p, {60, 34}, {30, 12});
        return Gloss(t, p, {54, 24}, 8, 0.6);
    });
    Part(c, RoundBox(p, {112, 38}, {8, 10}, 3), 2, Rgb(0x3A3A48), [&] { return Rgb(0xD0D4D8); });
    Part(c, RoundBox(p, {128, 38}, {10, 13}, 4), 2.5, Rgb(0x3A3A48), [&] {
        return Lit(Rgb(0x2B6BE6), p, {126, 36}, {12, 14});
    });
    return c;
}

// A box of crayons, 150x128: a yellow-green carton with crayons of every colour peeking out.
inline Color CrayonBox(Vec p) {
    Color c;
    static const int kColours[] = {0xE63338, 0xFF8C1A, 0xFFD926, 0x33B24C, 0x2666E6, 0x944CCC};
    for (int i = 0; i < 6; ++i) {
        const double x = 30 + i * 18.0, top = 14 + (i % 2) * 8;
        const double crayon =
            SmoothUnion(Polygon(p, {{x - 7, top + 14}, {x + 7, top + 14}, {x + 2, top}, {x - 2, top}}),
                        RoundBox(p, {x, top + 40}, {7, 28}, 2), 2);
        Part(c, crayon, 2, Rgb(0x3A3A3A), [&] {
            return Lit(Rgb(kColours[i]), p, {x - 2, top + 30}, {9, 40});
        });
    }
    Part(c, Polygon(p, {{14, 50}, {136, 50}, {130, 122}, {20, 122}}), 3, Rgb(0x3D4A12), [&] {
        Color b = Shade(Rgb(0xB8D43A), 1.08 - 0.22 * (p.y - 50) / 72);
        // A band with a crayon drawn on it.
        if (p.y > 72 && p.y < 100) b = Rgb(0x3B7A2A);
        if (Segment(p, {50, 86}, {100, 86}, 6) < 0) b = Rgb(0xFFD926);
        return b;
    });
    return c;
}

}  // namespace sprites_art
