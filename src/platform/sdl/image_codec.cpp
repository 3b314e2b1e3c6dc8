/*
 * Moves pictures between encoded bytes, SDL surfaces and PNG files. Decoding copies the platform
 * decoder's pixels into a new surface; encoding first converts any surface to RGBA32, then uses
 * either the platform's encoder or libpng with fast settings. Both file writers encode before they
 * touch the disk, open the destination folder as a descriptor and leave the actual write to
 * WritePngAt. They differ in how they reach that folder: WritePng opens the parent path in one go,
 * WritePngInside walks down from a root.
 */
#include "platform/sdl/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/services/log.h"
#include "platform/services/unique_fd.h"

namespace platform::sdl {

SDL_Surface* DecodeImage(std::string_view bytes, int maxSide, std::string& error) {
    auto picture = DecodePicture(bytes, maxSide, error);
    if (!picture) return nullptr;
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    // Decoded rows are packed (3 pixels take 12 bytes), while the surface's pitch may include
    // padding, so rows are copied one by one.
    const size_t row = static_cast<size_t>(picture->width) * 4;
    for (int y = 0; y < picture->height; ++y)
        std::memcpy(static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                    picture->rgba.data() + row * static_cast<size_t>(y), row);
    return rgba;
}

std::vector<uint8_t> EncodePng(SDL_Surface* surface) {
    if (!surface) return {};
    // The conversion makes a separate surface, freed below; the caller's stays untouched and still
    // belongs to the caller.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    std::vector<uint8_t> out =
        platform::EncodePng(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return out;
}

namespace {

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng reports errors by a long jump back here; nothing with a destructor lives in this frame.
bool WriteRgbaPng(png_structp png, png_infop info, png_bytep* rows, int width, int height,
                  std::vector<uint8_t>* out) {
    // setjmp has to run before the libpng calls that can fail. The false return after a jump
    // leaves freeing png and info to the caller.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    // Naming a single filter spares libpng from trying several on each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePngFast(SDL_Surface* surface) {
    std::vector<uint8_t> out;
    if (!surface) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    // These pointers lead straight into rgba's pixels, so rgba may be freed only after the write
    // has finished.
    std::vector<png_bytep> rows(static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        rows[static_cast<size_t>(y)] =
            static_cast<png_bytep>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Half the raw size is a starting guess: 1920x1080 at a pitch of 7680 is 8294400 bytes, so
    // 4147200 are reserved. A larger result makes the vector grow.
    out.reserve(static_cast<size_t>(rgba->pitch) * static_cast<size_t>(rgba->h) / 2);
    // info is null when either create call failed, so this one test covers both.
    const bool ok = info && WriteRgbaPng(png, info, rows.data(), rgba->w, rgba->h, &out);
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    SDL_FreeSurface(rgba);
    // A write that failed midway leaves part of a PNG in out; clearing it keeps empty as the sign
    // of failure.
    if (!ok) out.clear();
    return out;
}

namespace {

std::vector<uint8_t> EncodeFor(SDL_Surface* surface, const std::string& path, PngCompression compression) {
    std::vector<uint8_t> png =
        compression == PngCompression::Fast ? EncodePngFast(surface) : EncodePng(surface);
    if (png.empty()) Log::Error("png: cannot encode the image for " + path + ": " + IMG_GetError());
    return png;
}

// Writes the file `name` of an open folder: a temporary file beside it (created exclusively, never through
// a link), synced and renamed over it. Renaming over a link would only replace the link, but a planted link
// is no place to write: one at the name is refused. `path` names the file in messages.
bool WritePngAt(int folder, const std::string& name, const std::string& path,
                const std::vector<uint8_t>& png) {
    struct stat st {};
    // Without following links, this describes the entry itself. When the name does not exist the
    // call fails and the write goes on to create it.
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) {
            Log::Error("png: " + path + " is a symbolic link; not writing through it");
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            Log::Error("png: " + path + " exists and is not a regular file");
            return false;
        }
    }
    std::string temp;
    int fd = -1;
    // A taken name moves on to the next number, as from ".shot.png.1234-0.tmp" to
    // ".shot.png.1234-1.tmp", for at most 100 tries. Any other error ends the loop, since a new
    // name would not cure it.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("png: cannot create a temporary file next to " + path + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    // write may take fewer bytes than offered, so done carries the position forward. An
    // interrupted call is repeated; any other stop leaves done short of the size, which counts as
    // failure below.
    while (done < png.size()) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Syncing before the rename keeps the final name from pointing at data that has not reached
    // the disk.
    const bool wrote = done == png.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // The rename is tried only after a full write, sync and close. On failure the temporary file
    // is removed and a file already under the name keeps its old content.
    if (!wrote || !closed || ::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
        Log::Error("png: cannot write " + path + ": " + std::strerror(errno));
        ::unlinkat(folder, temp.c_str(), 0);
        return false;
    }
    return true;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::string& path, PngCompression compression) {
    const std::vector<uint8_t> png = EncodeFor(surface, path, compression);
    if (png.empty()) return false;
    const std::filesystem::path target(path);
    // A bare "shot.png" has no parent path, so the current folder is opened.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen()) {
        Log::Error("png: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return WritePngAt(dir.Get(), target.filename().string(), path, png);
}

bool WritePngInside(SDL_Surface* surface, const std::string& root, const std::string& relative,
                    PngCompression compression) {
    const std::string path = (std::filesystem::path(root) / relative).string();
    const std::vector<uint8_t> png = EncodeFor(surface, path, compression);
    if (png.empty()) return false;
    // The root is the one place taken as given (it may be a link); it is made when it is missing.
    std::error_code ec;
    // The error code is not looked at, because a root that could not be made shows up when the
    // open below fails.
    std::filesystem::create_directories(root, ec);
    UniqueFd dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen()) {
        Log::Error("png: cannot write " + path + ": " + root + ": " + std::strerror(errno));
        return false;
    }
    std::vector<std::string> steps;
    for (const auto& step : std::filesystem::path(relative)) steps.push_back(step.string());
    // "screenshots/shot.png" passes. "../shot.png" and absolute paths are refused, and so is
    // "screenshots/", whose last step is empty and names no file.
    const bool plain = !steps.empty() && std::filesystem::path(relative).is_relative() &&
                       std::none_of(steps.begin(), steps.end(), [](const std::string& step) {
                           return step.empty() || step == "." || step == "..";
                       });
    if (!plain) {
        Log::Error("png: " + relative + " is not a path of a file inside " + root);
        return false;
    }
    std::filesystem::path shown(root);
    // The last step is the file name and is left for WritePngAt: "a/b/shot.png" opens only a and b
    // here.
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const char* step = steps[i].c_str();
        shown /= steps[i];
        // Each folder on the way is opened without following a link, and made when it is missing.
        int next = ::openat(dir.Get(), step, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // The new folder is opened with the same flags as before, so a link that took its place
        // meanwhile is refused too.
        if (next < 0 && errno == ENOENT && ::mkdirat(dir.Get(), step, 0755) == 0)
            next = ::openat(dir.Get(), step, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // Saved first, because the fstatat below may overwrite errno.
            const int err = errno;
            struct stat st {};
            const bool link =
                ::fstatat(dir.Get(), step, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
            Log::Error("png: cannot write " + path + ": " + shown.string() +
                       (link ? " is a symbolic link; not writing through it"
                             : ": " + std::string(std::strerror(err))));
            return false;
        }
        // The next step is looked up relative to this open folder, so the path walked so far is
        // not resolved again.
        dir = UniqueFd(next);
    }
    return WritePngAt(dir.Get(), steps.back(), path, png);
}

}  // namespace platform::sdl
