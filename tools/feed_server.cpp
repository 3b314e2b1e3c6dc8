// A small local cross-promotion feed server for trying the banner and the popup: serves a sample feed at
// /feed.json and the icons it names under /icons/, drawn here the way make_sprites draws the game's sprites.
// Only on the loopback address unless told otherwise. Usage: feed_server [--port N] [--host ADDRESS]
#include <SDL.h>
#include <httplib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/sdl/image_codec.h"
#include "sprite_paint.h"

namespace {

using namespace sprite_paint;

// A rounded app tile of one colour with a light symbol on it.
Color Tile(Vec p, double side, Color base, const std::function<double(Vec)>& symbol) {
    // Drawing works on signed distances, negative inside a shape. The 4 is a fixed inset, while
    // the other measures grow with side.
    const Vec c{side / 2, side / 2};
    const double sd = RoundBox(p, c, {side / 2 - 4, side / 2 - 4}, side * 0.2);
    return Outlined(sd, side * 0.03, Shade(base, 0.6), [&] {
        // The mixing weight is p.y / side, so it runs from 0 at one edge to 1 at the opposite one
        // and is 0.5 at y = 64 on a tile of 128.
        Color fill = Mix(base, Shade(base, 0.75), p.y / side);
        if (symbol(p) < 0) fill = Rgb(0xFFF8E7);
        return fill;
    });
}

// Both lambdas copy s because the returned painter outlives this call. Every measure is a fraction
// of s, so the 128 and 512 icons show the same symbol.
std::function<Color(Vec)> Sun(double s) {
    return [s](Vec p) {
        return Tile(p, s, Rgb(0xFF8C42), [s](Vec q) {
            const Vec c{s / 2, s / 2};
            double sd = Circle(q, c, s * 0.2);
            // Eight rays, 45 degrees apart, joined to the disc by taking the smallest distance. At
            // s = 128 the disc's radius is 25.6 and the rays run from about 34.6 to 46.1 from the
            // centre, which leaves a gap between them.
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                sd = std::min(
                    sd, Segment(q, {c.x + std::cos(a) * s * 0.27, c.y + std::sin(a) * s * 0.27},
                                {c.x + std::cos(a) * s * 0.36, c.y + std::sin(a) * s * 0.36}, s * 0.025));
            }
            return sd;
        });
    };
}

std::function<Color(Vec)> Fish(double s) {
    return [s](Vec p) {
        return Tile(p, s, Rgb(0x1D7FD8), [s](Vec q) {
            const double body = Ellipse(q, {s * 0.45, s * 0.5}, {s * 0.24, s * 0.15});
            const double tail = Polygon(q, {{s * 0.62, s * 0.5}, {s * 0.82, s * 0.34}, {s * 0.82, s * 0.66}});
            // The negated circle is positive inside the eye, so the max below cuts a hole: at the
            // eye's centre it gives +3.84 for s = 128, and the tile's own colour shows there.
            const double eye = -Circle(q, {s * 0.33, s * 0.46}, s * 0.03);
            return std::max(std::min(body, tail), eye);
        });
    };
}

std::function<Color(Vec)> Heart(double s) {
    return [s](Vec p) {
        return Tile(p, s, Rgb(0xE63946), [s](Vec q) {
            const double a = Circle(q, {s * 0.4, s * 0.42}, s * 0.12);
            const double b = Circle(q, {s * 0.6, s * 0.42}, s * 0.12);
            // The triangle's upper corners, at 0.29 and 0.71, lie close to the outer edges of the
            // two circles at 0.28 and 0.72, so the union reads as one outline.
            const double v = Polygon(q, {{s * 0.29, s * 0.48}, {s * 0.71, s * 0.48}, {s * 0.5, s * 0.74}});
            return std::min(std::min(a, b), v);
        });
    };
}

std::function<Color(Vec)> Leaf(double s) {
    return [s](Vec p) {
        return Tile(p, s, Rgb(0x3BB273), [s](Vec q) {
            // The max keeps only what lies in both circles, a lens; the min then adds the stem.
            const double leaf =
                std::max(Circle(q, {s * 0.38, s * 0.62}, s * 0.3), Circle(q, {s * 0.62, s * 0.38}, s * 0.3));
            return std::min(leaf, Segment(q, {s * 0.3, s * 0.7}, {s * 0.22, s * 0.78}, s * 0.03));
        });
    };
}

// The surface belongs to this function and is freed once encoded. Building the string from
// iterators keeps the zero bytes of the PNG.
std::string Png(int side, const std::function<Color(Vec)>& paint) {
    SDL_Surface* s = Render(side, side, paint);
    const std::vector<uint8_t> png = platform::sdl::EncodePng(s);
    if (s) SDL_FreeSurface(s);
    return std::string(png.begin(), png.end());
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    std::string host = "127.0.0.1";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            // atoi answers 0 for text that is not a number, and the range check below then refuses
            // it. A flag without a value falls through to the usage text.
            port = std::atoi(argv[++i]);
        } else if (arg == "--host" && i + 1 < argc) {
            host = argv[++i];
        } else {
            std::fprintf(stderr, "usage: feed_server [--port N] [--host ADDRESS]\n");
            return 2;
        }
    }
    if (port < 1 || port > 65535) {
        std::fprintf(stderr, "feed_server: the port must be between 1 and 65535\n");
        return 2;
    }
    // All icons are drawn before the server listens; the handlers only look them up, so requests
    // handled on several threads need no lock.
    std::map<std::string, std::string> icons = {
        {"sun.png", Png(128, Sun(128))},     {"fish.png", Png(128, Fish(128))},
        {"heart.png", Png(128, Heart(128))}, {"leaf.png", Png(128, Leaf(128))},
        {"sun_big.png", Png(512, Sun(512))}, {"fish_big.png", Png(512, Fish(512))},
    };
    const std::string base = "http://" + host + ":" + std::to_string(port) + "/icons/";
    // The parts are pasted into the JSON without escaping, so they must hold no quotes or
    // backslashes.
    auto entry = [&](const std::string& img, const std::string& app) {
        return "{\"img\":\"" + base + img + "\",\"url\":\"https://example.org/apps/" + app + "\"}";
    };
    // One address carries the "?raw=1" that some hosts need, as a feed may.
    const std::string feed = "{\"banners\":[" + entry("sun.png?raw=1", "sunny") + "," +
                             entry("fish.png", "fishing") + "," + entry("heart.png", "hearts") + "," +
                             entry("leaf.png", "garden") + "],\"popups\":[" + entry("sun_big.png", "sunny") +
                             "," + entry("fish_big.png", "fishing") + "]}";

    httplib::Server server;
    // The handlers hold references to feed and icons, which live in main until listen returns.
    server.Get("/feed.json", [&](const httplib::Request& req, httplib::Response& res) {
        // The feed never changes while the server runs: a game that has it hears so without the text.
        res.set_header("ETag", "\"sample-1\"");
        // Only this exact tag gets the empty 304. Whoever changes the feed text must change the
        // tag in both places, or a game keeps its old copy.
        if (req.get_header_value("If-None-Match") == "\"sample-1\"") {
            res.status = 304;
            return;
        }
        res.set_content(feed, "application/json");
    });
    // The pattern admits only lower-case letters and underscores before .png, so an icon with a
    // digit in its name would never get here. The query is not part of the matched path:
    // sun.png?raw=1 finds sun.png.
    server.Get(R"(/icons/([a-z_]+\.png))", [&](const httplib::Request& req, httplib::Response& res) {
        const auto it = icons.find(req.matches[1]);
        if (it == icons.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "image/png");
    });
    std::printf("feed_server: serving http://%s:%d/feed.json (Ctrl-C ends it)\n", host.c_str(), port);
    // listen blocks, and output sent to a pipe or file is buffered, so without the flush the
    // address could stay unseen.
    std::fflush(stdout);
    if (!server.listen(host.c_str(), port)) {
        std::fprintf(stderr, "feed_server: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    return 0;
}
