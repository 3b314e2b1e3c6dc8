// The menu's picture buttons into the three play rooms (the house, the dress-up room, the art room), the
// parents' button with its padlock, and the parents' panel: its cards, info panel, start-over and done
// badges. Drawn with the painting kit of make_sprites, in the same outlined, lit-from-the-upper-left style.
#pragma once

#include <algorithm>
#include <cmath>

#include "sprite_paint.h"

namespace sprites_menu {

using namespace sprite_paint;

inline const Color kInk = Rgb(0x2B2140);

// A glossy disc of the given colour with a soft sky-light rim, under a picture painted into `dst`.
template <class Picture>
Color PictureButton(Vec p, double size, int paint, Picture picture) {
    const Vec c{size / 2, size / 2};
    const double r = size / 2 - 6;
    const double sd = Circle(p, c, r);
    if (sd > 5) return {};
    if (sd > 0) return kInk;
    Color dst = Gloss(Shade(Rgb(paint), SphereLight(p, c, r) * 0.45 + 0.7), p, {c.x - r * 0.4, c.y - r * 0.5},
                      r * 0.4, 0.3);
    picture(dst);
    return dst;
}

// The house: a red roof with a chimney, yellow walls, a blue door and a lit window.
inline Color HouseButton(Vec p) {
    return PictureButton(p, 256, 0x8ED1F0, [&](Color& dst) {
        Part(dst, Ellipse(p, {128, 206}, {86, 18}), 0, Rgb(0), [&] { return Rgb(0x5DB55A); });
        Part(dst, RoundBox(p, {170, 74}, {11, 22}, 2), 4, kInk, [&] {
            return Lit(Rgb(0xB5523B), p, {170, 74}, {11, 22});
        });
        Part(dst, RoundBox(p, {128, 150}, {62, 50}, 6), 4, kInk, [&] {
            return Lit(Rgb(0xFFD66B), p, {128, 150}, {62, 50});
        });
        const double roof = Polygon(p, {{128, 48}, {204, 110}, {52, 110}});
        Part(dst, roof - 4, 5, kInk, [&] { return Lit(Rgb(0xE2533F), p, {128, 86}, {76, 40}); });
        Part(dst, RoundBox(p, {104, 170}, {16, 30}, 5), 4, kInk, [&] {
            return Lit(Rgb(0x3D7FD8), p, {104, 170}, {16, 30});
        });
        Part(dst, RoundBox(p, {160, 146}, {18, 18}, 3), 4, kInk, [&] {
            // A cross of window bars over warm light.
            if (std::abs(p.x - 160) < 2 || std::abs(p.y - 146) < 2) return kInk;
            return Gloss(Rgb(0xFFF4C2), p, {154, 140}, 10, 0.6);
        });
        if (Circle(p, {112, 172}, 3) < 0) dst = Rgb(0xFFD66B);
    });
}

// The dress-up room: a pink dress with a star on a hanger.
inline Color DressupButton(Vec p) {
    return PictureButton(p, 256, 0xC9B6F2, [&](Color& dst) {
        Part(dst, Arc(p, {128, 58}, 14, -kPi, 0.6, 4), 0, kInk, [&] { return Rgb(0x8A8A9A); });
        Part(dst, Segment(p, {128, 72}, {76, 98}, 4), 0, kInk, [&] { return Rgb(0x8A8A9A); });
        Part(dst, Segment(p, {128, 72}, {180, 98}, 4), 0, kInk, [&] { return Rgb(0x8A8A9A); });
        const double bodice = RoundBox(p, {128, 112}, {26, 22}, 6);
        const double skirt = Polygon(p, {{102, 128}, {154, 128}, {192, 206}, {64, 206}});
        const double sleeves = std::min(Circle(p, {96, 100}, 14), Circle(p, {160, 100}, 14));
        const double dress = SmoothUnion(SmoothUnion(bodice, skirt, 8), sleeves, 6);
        Part(dst, dress, 5, kInk, [&] {
            // A frill of lighter scallops along the hem.
            if (p.y > 192 && std::cos((p.x - 64) / 128 * kPi * 8) > -0.2) return Rgb(0xFFC2DA);
            return Lit(Rgb(0xF06BA8), p, {128, 150}, {64, 60});
        });
        // A white sash at the waist.
        if (dress < 0 && std::abs(p.y - 130) < 5) dst = Rgb(0xFFFFFF);
        const double star = Polygon(p, {{128, 150},
                                        {135, 164},
                                        {150, 166},
                                        {139, 176},
                                        {142, 191},
                                        {128, 183},
                                        {114, 191},
                                        {117, 176},
                                        {106, 166},
                                        {121, 164}});
        Part(dst, star, 2, kInk, [&] { return Rgb(0xFFD23F); });
    });
}

// The art room: a wooden palette with blobs of paint and a brush across it.
inline Color ArtButton(Vec p) {
    return PictureButton(p, 256, 0xFFC98A, [&](Color& dst) {
        const double board = Ellipse(p, {124, 134}, {84, 64});
        const double hole = Circle(p, {150, 160}, 14);
        Part(dst, std::max(board, -hole), 5, kInk, [&] {
            return Lit(Rgb(0xE9C48C), p, {124, 134}, {84, 64});
        });
        const struct {
            Vec at;
            int colour;
        } blobs[] = {
            {{86, 118}, 0xE63946}, {{118, 98}, 0xFFD23F}, {{156, 108}, 0x3BB273}, {{90, 156}, 0x1D7FD8}};
        for (const auto& b : blobs)
            Part(dst, Circle(p, b.at, 15), 3, kInk, [&] {
                return Gloss(Lit(Rgb(b.colour), p, b.at, {15, 15}), p, {b.at.x - 5, b.at.y - 6}, 5, 0.7);
            });
        Part(dst, Segment(p, {124, 214}, {206, 64}, 7), 4, kInk, [&] {
            return Lit(Rgb(0xC0703A), p, {165, 139}, {40, 75});
        });
        Part(dst, Segment(p, {200, 74}, {212, 52}, 9), 4, kInk, [&] { return Rgb(0xB8BCC8); });
        Part(dst, Segment(p, {212, 52}, {220, 36}, 5), 3, kInk, [&] { return Rgb(0x8E5BD8); });
    });
}

// The parents' button: a white padlock on a teal disc, the sign grown-ups read as "for us".
inline Color ParentsButton(Vec p) {
    const Vec c{96, 96};
    const double r = 90;
    const double sd = Circle(p, c, r);
    if (sd > 5) return {};
    if (sd > 0) return kInk;
    const double shackle = Arc(p, {96, 82}, 24, -kPi, 0, 7);
    const double body = RoundBox(p, {96, 116}, {38, 30}, 8);
    const double keyhole = std::min(Circle(p, {96, 110}, 7), RoundBox(p, {96, 124}, {3, 9}, 2));
    const double lock = std::max(std::min(shackle, body), -keyhole);
    if (lock < 0) return Rgb(0xFFFFFF);
    const Color base = Shade(Rgb(0x1FA39A), SphereLight(p, c, r) * 0.55 + 0.6);
    if (lock < 3) return Shade(Rgb(0x1FA39A), 0.55);
    return Gloss(base, p, {c.x - r * 0.35, c.y - r * 0.45}, r * 0.35, 0.35);
}

// A white paper card of w x h pixels with a rounded outline and a soft shadow under it; tinted in the scene.
inline Color PaperCard(Vec p, double w, double h) {
    const Vec c{w / 2, h / 2 - 6};
    const Vec half{w / 2 - 14, h / 2 - 20};
    const double card = RoundBox(p, c, half, 28);
    if (card > 4) {
        const double shadow = RoundBox(p, {c.x + 4, c.y + 10}, half, 28);
        if (shadow > 8) return {};
        return Rgb(0x2B2140, 0.22 * std::clamp(1 - shadow / 8, 0.0, 1.0));
    }
    if (card > 0) return kInk;
    // Lighter near the top, like paper catching the light.
    const Color paper = Mix(Rgb(0xFFFFFF), Rgb(0xEDE6DA), (p.y - 12) / (h - 36));
    return Gloss(paper, p, {w / 4, h / 6}, w / 5, 0.4);
}

// The cards of the parents' strip, and the info screen's panel (drawn at half its size on screen).
inline Color ParentsCard(Vec p) {
    return PaperCard(p, 440, 320);
}
inline Color ParentsPanel(Vec p) {
    return PaperCard(p, 650, 380);
}

// A round arrow on a green disc: the badge of "start this room over".
inline Color RestartBadge(Vec p) {
    const Vec c{48, 48};
    const double sd = Circle(p, c, 42);
    if (sd > 4) return {};
    if (sd > 0) return kInk;
    const double arc = Arc(p, c, 22, -kPi * 0.35, kPi * 1.35, 5.5);
    const Vec tip{c.x + 22 * std::cos(-kPi * 0.35), c.y + 22 * std::sin(-kPi * 0.35)};
    const double head =
        Polygon(p, {{tip.x - 14, tip.y - 10}, {tip.x + 12, tip.y - 4}, {tip.x - 4, tip.y + 16}});
    if (std::min(arc, head) < 0) return Rgb(0xFFFFFF);
    return Gloss(Shade(Rgb(0x3BB273), SphereLight(p, c, 42) * 0.5 + 0.6), p, {34, 30}, 16, 0.35);
}

// A green tick on a white disc: the card's "done".
inline Color DoneBadge(Vec p) {
    const Vec c{48, 48};
    const double sd = Circle(p, c, 42);
    if (sd > 4) return {};
    if (sd > 0) return kInk;
    const double tick = std::min(Segment(p, {28, 50}, {42, 64}, 7), Segment(p, {42, 64}, {70, 32}, 7));
    if (tick < 0) return Rgb(0x2F9E4A);
    return Gloss(Rgb(0xFFFFFF), p, {34, 30}, 16, 0.2);
}

}  // namespace sprites_menu
