#pragma once
// The few raster primitives the artwork is drawn with. Every shape is a set
// of whole pixels decided at the pixel's centre, so nothing is ever blended
// and the same source always gives the same pixels.
//
// Coordinates are continuous: pixel (x, y) covers [x, x+1) x [y, y+1), so its
// centre is (x + 0.5, y + 0.5). A circle of radius 31 centred at 41 covers the
// columns 10 to 71.

#include <QImage>
#include <QRect>
#include <QRgb>

#include <functional>
#include <initializer_list>
#include <vector>

namespace tipsu::art {

struct Point {
    double x = 0;
    double y = 0;
};

// A set of pixels of a picture of fixed size.
class Mask {
public:
    Mask(int width, int height);

    // The pixels whose centre satisfies inside(cx, cy).
    static Mask Where(int width, int height, const std::function<bool(double, double)>& inside);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool At(int x, int y) const;
    void Set(int x, int y, bool on = true);

    Mask& operator|=(const Mask& other);
    Mask& operator&=(const Mask& other);
    Mask& operator-=(const Mask& other);
    friend Mask operator|(Mask a, const Mask& b) { return a |= b; }
    friend Mask operator&(Mask a, const Mask& b) { return a &= b; }
    friend Mask operator-(Mask a, const Mask& b) { return a -= b; }

    // Morphology with a round pen: Grown adds every pixel within distance r of
    // the set, Shrunk keeps only the pixels farther than r from its outside.
    // Pixels beyond the picture count as outside.
    Mask Grown(double r) const;
    Mask Shrunk(double r) const;
    // The rim of the set, about width pixels thick, lying inside the set.
    Mask Rim(double width) const { return *this - Shrunk(width); }

    // The set turned half a turn about the picture's centre.
    Mask HalfTurned() const;
    // The set mirrored left to right about the picture's centre.
    Mask Mirrored() const;

private:
    int width_;
    int height_;
    std::vector<unsigned char> bits_;
};

// Shapes, each as the set of pixels of a picture of the given size.
Mask Ellipse(int width, int height, Point centre, double rx, double ry);
Mask Circle(int width, int height, Point centre, double r);
// Columns x0..x1 and rows y0..y1, inclusive.
Mask Box(int width, int height, int x0, int y0, int x1, int y1);
// Like Box, with its corners rounded to radius r.
Mask RoundedBox(int width, int height, int x0, int y0, int x1, int y1, double r);
Mask Polygon(int width, int height, const std::vector<Point>& corners);
// Every pixel within halfWidth of the polyline.
Mask Stroke(int width, int height, const std::vector<Point>& line, double halfWidth);

// Like Stroke, with the half width changing evenly from one end to the other.
Mask TaperedStroke(int width, int height, const std::vector<Point>& line, double halfWidth0, double halfWidth1);

// Points along a cubic Bezier curve, ends included.
std::vector<Point> Bezier(Point p0, Point p1, Point p2, Point p3, int steps = 48);
// Points along an elliptic arc; angles in degrees, 0 to the right, 90 down.
std::vector<Point> Arc(Point centre, double rx, double ry, double fromDeg, double toDeg, int steps = 48);
// A spiral turning about centre: radius r0 at angle a0 to r1 at angle a1,
// in degrees as for Arc, the radius changing evenly with the angle.
std::vector<Point> Spiral(Point centre, double r0, double a0, double r1, double a1, int steps = 96);
// Joins polylines end to start.
std::vector<Point> Join(std::initializer_list<std::vector<Point>> parts);

// How dense the black dither lies on a pixel: none, every fourth pixel or
// every second pixel along every other row.
enum class Shade { None, Light, Dense };

// A picture being drawn, every pixel one flat colour.
class Canvas {
public:
    Canvas(int width, int height, QRgb ground);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Mask Blank() const { return Mask(width_, height_); }

    QRgb At(int x, int y) const;
    void Plot(int x, int y, QRgb colour);
    void Paint(const Mask& mask, QRgb colour);
    // Draws a shape as a filled motif: outlined in black, filled in colour.
    void Motif(const Mask& shape, QRgb fill, double outline = 2.0);
    // Black dither over region; shade(x, y) says how dense. Only odd rows
    // carry dots: a card in hand is shown at half size by nearest pixel,
    // which at a device pixel ratio of 1 keeps the even rows, so there the
    // card shows its flat colours instead of rows of solid black.
    void Dither(const Mask& region, const std::function<Shade(int, int)>& shade);
    // Plots a small bitmap: each character is looked up in keys, '.' and
    // unknown characters are left alone.
    void Bitmap(int x, int y, std::initializer_list<const char*> rows,
                std::initializer_list<std::pair<char, QRgb>> keys);
    // Makes the lower half the upper half turned half a turn.
    void CopyUpperHalfTurned();

    QImage Image() const;

private:
    int width_;
    int height_;
    std::vector<QRgb> pixels_;
};

}  // namespace tipsu::art
