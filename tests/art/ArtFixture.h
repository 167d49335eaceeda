#pragma once
// Helpers for looking at the embedded pictures by their pixels.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <functional>
#include <set>
#include <vector>

namespace tipsu::test {

// An embedded picture, e.g. "cards/0.png", as ARGB32.
QImage Embedded(const QString& path);

std::set<QRgb> ColoursOf(const QImage& image);

// The bounding box of the pixels for which keep(x, y, pixel) holds.
QRect BoundsWhere(const QImage& image, const std::function<bool(int, int, QRgb)>& keep);

// The pixels of the given colour reachable from the picture's edge through
// pixels of that colour: a ground, as against the same colour used inside
// a drawing.
std::vector<std::vector<bool>> GroundOf(const QImage& image, QRgb colour);

// Black pixels with no black among their eight neighbours: the dots of a
// dither.
std::vector<QPoint> DitherDots(const QImage& image);

}  // namespace tipsu::test
