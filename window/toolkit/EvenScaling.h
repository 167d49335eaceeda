#pragma once
// A picture made at any size in screen pixels with every picture pixel kept
// whole and even, for ratios where plain nearest-pixel scaling would make
// pixels of two widths.
//
// Along each axis, on its own:
// - at a whole ratio each picture pixel becomes that many screen pixels;
// - between whole ratios n and n + 1 each picture pixel gets n or n + 1/2
//   screen pixels (n + 1 and n + 1/2 above n + 1/2), the halves in pairs
//   that share one screen pixel half and half: every picture pixel keeps a
//   solid core and has at most one soft edge, so a one-pixel dot still
//   reaches its full colour;
// - at a whole fraction 1/k one pixel of every k is kept: those that keep
//   the most single-pixel dots, and at each end as many of a frame's pixels
//   as at the other, so a frame stays even;
// - at other fractions the picture is first reduced to the next whole
//   fraction and then enlarged as above.

#include <QImage>
#include <QSize>

namespace tipsu {

QImage ScaleEvenly(const QImage& picture, QSize size);

// The picture at half its size in picture pixels, each pixel one of the
// four it stands for (nothing blended) and the picture's tone kept: each
// choice carries its error in brightness on to its neighbours, so a shading
// keeps its share of dots. A frame keeps half its width, rounded up, on
// every side, and its inner edge straight.
QImage HalfSize(const QImage& picture);

}  // namespace tipsu
