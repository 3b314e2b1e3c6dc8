// Draws the round buttons of the menu, the language picker and the play scenes' home button into a
// folder: play, sound (and the red stroke over it while sound is off), more games, language, home, close,
// the picker's panel and the menu's title card. Same painting kit as make_sprites. Usage: make_icons OUTDIR
// [NAME...]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/image_codec.h"
#include "sprite_paint.h"

namespace {

using namespace sprite_paint;

// A glossy round button of the given colour, the white symbol (a signed distance) drawn on it.
Color RoundButton(Vec p, double size, int paint, double symbol) {
    const Vec c{size / 2, size / 2};
    const double r = size / 2 - 6;
    return Outlined(Circle(p, c, r), 5, Rgb(0x2B2140), [&] {
        Color base = Shade(Rgb(paint), SphereLight(p, c, r) * 0.55 + 0.6);
        if (symbol < 0) return Rgb(0xFFFFFF);
        // A thin dark rim round the symbol keeps it readable on every colour.
        if (symbol < 3) return Shade(Rgb(paint), 0.55);
        return Gloss(base, p, {c.x - r * 0.35, c.y - r * 0.45}, r * 0.35, 0.35);
    });
}

Color Play(Vec p) {
    const double tri = Polygon(p, {{100, 70}, {100, 186}, {192, 128}});
    return RoundButton(p, 256, 0x3BB273, tri - 4);
}

double SpeakerShape(Vec p) {
    const double body = Polygon(p, {{44, 76}, {70, 76}, {104, 48}, {104, 144}, {70, 116}, {44, 116}});
    const double wave1 = Arc(p, {104, 96}, 26, -0.9, 0.9, 7);
    const double wave2 = Arc(p, {104, 96}, 48, -0.9, 0.9, 7);
    return std::min({body - 2, wave1, wave2});
}

Color Sound(Vec p) {
    return RoundButton(p, 192, 0x1D7FD8, SpeakerShape(p));
}

// Only a red ring and stroke: it lies over the sound button while sound is off.
Color SoundOff(Vec p) {
    const Vec c{96, 96};
    const double ring = std::abs(Circle(p, c, 80)) - 9;
    const double slash = Segment(p, {40, 40}, {152, 152}, 9);
    return Outlined(std::min(ring, slash), 3, Rgb(0xFFFFFF), [] { return Rgb(0xE63946); });
}

Color More(Vec p) {
    double squares = 1e9;
    for (double x : {74.0, 118.0})
        for (double y : {74.0, 118.0}) squares = std::min(squares, RoundBox(p, {x, y}, {17, 17}, 6));
    return RoundButton(p, 192, 0xFF8C42, squares);
}

Color Language(Vec p) {
    const Vec c{96, 96};
    const double rim = std::abs(Circle(p, c, 50)) - 5;
    const double meridian = std::abs(Ellipse(p, c, {22, 50})) - 4;
    const double equator = std::max(std::abs(p.y - 96) - 4, Circle(p, c, 50));
    const double north = std::max(std::abs(p.y - 72) - 3.5, Circle(p, c, 50));
    const double south = std::max(std::abs(p.y - 120) - 3.5, Circle(p, c, 50));
    return RoundButton(p, 192, 0x8E5BD8, std::min({rim, meridian, equator, north, south}));
}

Color Home(Vec p) {
    const double roof = Polygon(p, {{80, 30}, {132, 76}, {28, 76}});
    const double walls = RoundBox(p, {80, 98}, {36, 30}, 3);
    const double door = RoundBox(p, {80, 112}, {10, 17}, 3);
    const double house = std::max(std::min(roof, walls), -door);
    return RoundButton(p, 160, 0xF2A516, house);
}

Color Close(Vec p) {
    const double cross = std::min(Segment(p, {42, 42}, {86, 86}, 9), Segment(p, {86, 42}, {42, 86}, 9));
    return RoundButton(p, 128, 0xE63946, cross);
}

// The picker's panel: a rounded card, pale cream with a soft top light.
Color Panel(Vec p) {
    const double sd = RoundBox(p, {256, 256}, {244, 244}, 48);
    return Outlined(sd, 8, Rgb(0x2B2140), [&] { return Mix(Rgb(0xFFF8E8), Rgb(0xF3E3C2), p.y / 512); });
}

// A pill for the picker's language buttons.
Color Pill(Vec p) {
    const double sd = RoundBox(p, {192, 48}, {186, 42}, 40);
    return Outlined(sd, 4, Rgb(0x2B2140), [&] { return Mix(Rgb(0xFFFFFF), Rgb(0xDDEBFA), p.y / 96); });
}

// The menu's title card, as wide as the title.
Color Card(Vec p) {
    const double sd = RoundBox(p, {375, 68}, {369, 62}, 36);
    return Outlined(sd, 5, Rgb(0x2B2140), [&] { return Mix(Rgb(0xFFF8E8), Rgb(0xF3E3C2), p.y / 136); });
}

struct IconDef {
    const char* name;
    int width, height;
    Color (*paint)(Vec);
};

const IconDef kIcons[] = {
    {"btn_play", 256, 256, Play},
    {"btn_sound", 192, 192, Sound},
    {"btn_sound_off", 192, 192, SoundOff},
    {"btn_more", 192, 192, More},
    {"btn_language", 192, 192, Language},
    {"btn_home", 160, 160, Home},
    {"btn_close", 128, 128, Close},
    {"panel", 512, 512, Panel},
    {"pill", 384, 96, Pill},
    {"card", 750, 136, Card},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR [NAME...]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::vector<std::string> only(argv + 2, argv + argc);
    int failures = 0;
    for (const IconDef& def : kIcons) {
        if (!only.empty() && std::find(only.begin(), only.end(), def.name) == only.end()) continue;
        SDL_Surface* s = Render(def.width, def.height, def.paint);
        const std::string path = out + "/" + def.name + ".png";
        const bool ok = s && platform::sdl::WritePng(s, path);
        if (s) SDL_FreeSurface(s);
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
