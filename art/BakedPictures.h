#pragma once
// The pictures of art/ as the program draws them, made from the PNGs when the
// game is built (tipsu-art-bake) and compiled in as read-only data, so that
// starting the game decodes, converts and scans nothing: the window wraps
// these pixels as they stand.
//
// Plain C++ on purpose: the generated table needs no Qt header to compile.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tipsu::art {

// How the 32-bit pixels are to be read, as QImage names it: Rgb32 is
// QImage::Format_RGB32 (opaque, alpha 0xff), Argb32 QImage::Format_ARGB32.
// The Argb32 pictures have alpha 0 or 0xff only, and every transparent pixel
// is 0, so they are valid premultiplied pixels too.
enum class PixelFormat : std::uint8_t { Rgb32, Argb32 };

// A stretch of opaque pixels along one row, columns begin up to end,
// exclusive: a picture's mask, in the form a masked copy uses it.
struct PixelRun {
    std::int16_t row;
    std::int16_t begin;
    std::int16_t end;
};

struct BakedPicture {
    std::string_view path;  // as under art/, "cards/0.png"
    int width;
    int height;
    PixelFormat format;
    const std::uint32_t* pixels;  // width * height, row after row, no padding
    const PixelRun* runs;         // the opaque runs in row order
    std::size_t runCount;
};

// Every picture, in the order the build listed them.
std::span<const BakedPicture> BakedPictures();

// The picture at that path under art/, or nullptr.
const BakedPicture* FindBakedPicture(std::string_view path);

}  // namespace tipsu::art
