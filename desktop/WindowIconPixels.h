#pragma once
// The window's icon at every size of the icon theme, made when the game is
// built (tipsu-icon-sizes --window) and compiled in as read-only data. Each
// pixel is a QImage::Format_ARGB32 value, every one opaque, and the sizes lie
// one after the other as the X window's icon property (_NET_WM_ICON) holds
// them, so that the window can hand the whole of it over as it stands.
//
// Plain C++ on purpose: the generated table needs no Qt header to compile.

#include <cstdint>
#include <span>

namespace tipsu::art {

struct WindowIconPicture {
    int size;                     // width and height
    const std::uint32_t* pixels;  // size * size, row after row, no padding
};

// Every size, smallest first; each one's pixels lie in WindowIconProperty().
std::span<const WindowIconPicture> WindowIconPictures();

// Every size as _NET_WM_ICON's 32-bit values: width, height, then the pixels
// row after row, for each size in the order of WindowIconPictures().
std::span<const std::uint32_t> WindowIconProperty();

}  // namespace tipsu::art
