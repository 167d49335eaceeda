#pragma once
// The window's icon at every size of the icon theme, made when the game is
// built (tipsu-icon-sizes --window) and compiled in as read-only data. Each
// pixel is a QImage::Format_ARGB32 value, every one opaque: the form the X
// window's icon property takes, so that offering the icon copies the pixels
// as they stand and converts none of them.
//
// Plain C++ on purpose: the generated table needs no Qt header to compile.

#include <cstdint>
#include <span>

namespace tipsu::art {

struct WindowIconPicture {
    int size;                     // width and height
    const std::uint32_t* pixels;  // size * size, row after row, no padding
};

// Every size, smallest first.
std::span<const WindowIconPicture> WindowIconPictures();

}  // namespace tipsu::art
