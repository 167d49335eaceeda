/*
 * Turns shapes into yes-or-no masks and paints flat colours through them, without any blending or
 * soft edges. Shapes given by a formula are tested at pixel centres, and curves are first laid out
 * as lists of points that the strokes then thicken. Masks can be joined, cut, grown, shrunk and
 * turned before a Canvas paints them. A later paint replaces an earlier one, so callers work from
 * back to front and take the finished picture with Image(). Masks that are combined must have the
 * same width and height, since their bits are matched by index.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tipsu::art {

Mask::Mask(int width, int height)
    : width_(width), height_(height), bits_(static_cast<size_t>(width * height), 0)
{
}

// The test gets the pixel's centre, (0.5, 0.5) for pixel (0, 0), so a shape thin enough to pass
// between centres leaves no mark.
Mask Mask::Where(int width, int height, const std::function<bool(double, double)>& inside)
{
    Mask m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inside(x + 0.5, y + 0.5))
                m.Set(x, y);
    return m;
}

bool Mask::At(int x, int y) const
{
    // Outside the mask counts as clear; Shrunk relies on this at the borders.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    return bits_[static_cast<size_t>(y * width_ + x)] != 0;
}

void Mask::Set(int x, int y, bool on)
{
    // Pixels outside are dropped, so Grown and Box may run over the edge without clipping first.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    bits_[static_cast<size_t>(y * width_ + x)] = on ? 1 : 0;
}

Mask& Mask::operator|=(const Mask& other)
{
    for (size_t i = 0; i < bits_.size(); ++i)
        bits_[i] = bits_[i] | other.bits_[i];
    return *this;
}

Mask& Mask::operator&=(const Mask& other)
{
    for (size_t i = 0; i < bits_.size(); ++i)
        bits_[i] = bits_[i] & other.bits_[i];
    return *this;
}

Mask& Mask::operator-=(const Mask& other)
{
    // Bits are 0 or 1 only, so the logical not gives exactly the bit to keep.
    for (size_t i = 0; i < bits_.size(); ++i)
        bits_[i] = bits_[i] & static_cast<unsigned char>(!other.bits_[i]);
    return *this;
}

namespace {

// The offsets of a round pen of radius r. The small allowance keeps the
// pen's diagonals from looking bitten.
std::vector<std::pair<int, int>> Pen(double r)
{
    std::vector<std::pair<int, int>> pen;
    const int n = static_cast<int>(std::ceil(r));
    // Distances are compared squared. Radius 1 gives the limit 1.5, so the pen is the centre and
    // its four edge neighbours; radius 2 gives 4.5 and 13 offsets.
    const double limit = r * r + 0.5;
    for (int dy = -n; dy <= n; ++dy)
        for (int dx = -n; dx <= n; ++dx)
            if (dx * dx + dy * dy <= limit)
                pen.emplace_back(dx, dy);
    return pen;
}

}  // namespace

// Stamps the pen on each set pixel. The result goes to a new mask, so pixels just added do not
// grow again.
Mask Mask::Grown(double r) const
{
    const auto pen = Pen(r);
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y))
                for (auto [dx, dy] : pen)
                    out.Set(x + dx, y + dy);
    return out;
}

// A pixel stays only if the whole pen around it lies in the shape. A shape touching the picture's
// border therefore loses its pixels there too, and one thinner than the pen vanishes.
Mask Mask::Shrunk(double r) const
{
    const auto pen = Pen(r);
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y) && std::all_of(pen.begin(), pen.end(), [&](auto d) { return At(x + d.first, y + d.second); }))
                out.Set(x, y);
    return out;
}

Mask Mask::HalfTurned() const
{
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.Set(width_ - 1 - x, height_ - 1 - y, At(x, y));
    return out;
}

Mask Mask::Mirrored() const
{
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.Set(width_ - 1 - x, y, At(x, y));
    return out;
}

Mask Ellipse(int width, int height, Point c, double rx, double ry)
{
    return Mask::Where(width, height, [=](double x, double y) {
        const double u = (x - c.x) / rx;
        const double v = (y - c.y) / ry;
        return u * u + v * v <= 1.0;
    });
}

Mask Circle(int width, int height, Point c, double r)
{
    return Ellipse(width, height, c, r, r);
}

// Both corners belong to the box, so x0 = x1 is one column wide; a second corner before the first
// gives an empty mask.
Mask Box(int width, int height, int x0, int y0, int x1, int y1)
{
    Mask m(width, height);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            m.Set(x, y);
    return m;
}

Mask RoundedBox(int width, int height, int x0, int y0, int x1, int y1, double r)
{
    // The last pixel is included, so its far edge is one further: columns 10 to 69 span 10.0 to
    // 70.0.
    const double left = x0, top = y0, right = x1 + 1.0, bottom = y1 + 1.0;
    return Mask::Where(width, height, [=](double x, double y) {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        // Finds the nearest point of the box drawn in by r on each side, and the pixel is in if
        // that point is within r. In a box from (10, 8) with r = 6, the corner pixel (10.5, 8.5)
        // is measured from (16, 14): 30.25 + 30.25 exceeds 36, so it is left out. The radius must
        // not exceed half of either side, or the clamp gets its bounds reversed.
        const double cx = std::clamp(x, left + r, right - r);
        const double cy = std::clamp(y, top + r, bottom - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    });
}

// Counts the edges crossed by a ray going right from the pixel; an odd count means inside. The
// last point is joined to the first, so callers need not repeat it.
Mask Polygon(int width, int height, const std::vector<Point>& p)
{
    return Mask::Where(width, height, [&](double x, double y) {
        bool inside = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            // One end must be strictly below the ray's height and the other not. That counts a
            // shared corner once and skips level edges, which would divide by zero below.
            if ((p[i].y > y) != (p[j].y > y)) {
                const double xc = p[j].x + (y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
                if (x < xc)
                    inside = !inside;
            }
        }
        return inside;
    });
}

namespace {

double SegmentDistanceSq(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    // This is the squared length. Zero means both ends coincide, as for a single dot or a repeated
    // point, and the distance is then taken to that point.
    const double len = dx * dx + dy * dy;
    double t = len > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

}  // namespace

// Sets the pixels whose centre is within halfWidth of the line, which rounds its ends and corners.
// A single point gives a dot, an empty line nothing.
Mask Stroke(int width, int height, const std::vector<Point>& line, double halfWidth)
{
    const double limit = halfWidth * halfWidth;
    return Mask::Where(width, height, [&](double x, double y) {
        if (line.size() == 1)
            return SegmentDistanceSq({x, y}, line[0], line[0]) <= limit;
        for (size_t i = 1; i < line.size(); ++i)
            if (SegmentDistanceSq({x, y}, line[i - 1], line[i]) <= limit)
                return true;
        return false;
    });
}

Mask TaperedStroke(int width, int height, const std::vector<Point>& line, double halfWidth0, double halfWidth1)
{
    const double n = static_cast<double>(line.size() - 1);
    return Mask::Where(width, height, [&](double x, double y) {
        for (size_t i = 1; i < line.size(); ++i) {
            const Point a = line[i - 1], b = line[i];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len = dx * dx + dy * dy;
            const double t = len > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
            // The width changes evenly by segment, not by length: halfway through the segments a
            // stroke from 2.6 to 4.0 is 3.3 to each side. A line of fewer than two points draws
            // nothing.
            const double r = halfWidth0 + (halfWidth1 - halfWidth0) * ((static_cast<double>(i) - 1 + t) / n);
            const double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
            if (ex * ex + ey * ey <= r * r)
                return true;
        }
        return false;
    });
}

// Gives steps + 1 points, with p0 first and p3 last; steps must be at least 1, since it divides.
std::vector<Point> Bezier(Point p0, Point p1, Point p2, Point p3, int steps)
{
    std::vector<Point> out;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, s = 1 - t;
        const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return out;
}

// Since y grows downwards, angles run clockwise on the picture: 0 is right, 90 is down and -90 is
// up.
std::vector<Point> Arc(Point c, double rx, double ry, double fromDeg, double toDeg, int steps)
{
    std::vector<Point> out;
    for (int i = 0; i <= steps; ++i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * std::numbers::pi / 180.0;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return out;
}

// Radius and angle move evenly together. Angles may pass 360 to wind further: 270 to 580 makes 310
// degrees of turn.
std::vector<Point> Spiral(Point c, double r0, double a0, double r1, double a1, int steps)
{
    std::vector<Point> out;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double a = (a0 + (a1 - a0) * t) * std::numbers::pi / 180.0;
        const double r = r0 + (r1 - r0) * t;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

// Stroking the result bridges a gap between two parts with a straight line; a point shared by both
// is kept twice, which does no harm to a stroke.
std::vector<Point> Join(std::initializer_list<std::vector<Point>> parts)
{
    std::vector<Point> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Canvas::Canvas(int width, int height, QRgb ground)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), ground)
{
}

QRgb Canvas::At(int x, int y) const
{
    // Unlike Mask::At, this does not check its range: the caller must keep x and y inside the
    // picture.
    return pixels_[static_cast<size_t>(y * width_ + x)];
}

void Canvas::Plot(int x, int y, QRgb colour)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<size_t>(y * width_ + x)] = colour;
}

void Canvas::Paint(const Mask& mask, QRgb colour)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (mask.At(x, y))
                Plot(x, y, colour);
}

void Canvas::Motif(const Mask& shape, QRgb fill, double outline)
{
    Paint(shape, qRgb(0, 0, 0));
    // Where the shape is too thin to survive the shrinking, it stays wholly black.
    Paint(shape.Shrunk(outline), fill);
}

void Canvas::Dither(const Mask& region, const std::function<Shade(int, int)>& shade)
{
    // Dots fall on odd rows only, so dense shade blackens a quarter of the pixels and light shade
    // an eighth; the rest keep their colour.
    for (int y = 1; y < height_; y += 2) {
        // Every other dotted row shifts its sparse dots by two, so that the
        // light dither reads as an even lattice, not as columns.
        const int shift = ((y >> 1) & 1) * 2;
        for (int x = 0; x < width_; ++x) {
            if (!region.At(x, y))
                continue;
            const Shade s = shade(x, y);
            // Light dots fall on columns 0, 4, 8 in row 1 and on 2, 6, 10 in row 3. Columns count
            // from the picture's edge, not the region's, so neighbouring regions share one
            // lattice.
            const bool dot = (s == Shade::Dense && (x & 1) == 0) || (s == Shade::Light && (x + shift) % 4 == 0);
            if (dot)
                Plot(x, y, qRgb(0, 0, 0));
        }
    }
}

// A character without a key, such as the dots in the callers' drawings, leaves the pixel beneath
// as it was.
void Canvas::Bitmap(int x, int y, std::initializer_list<const char*> rows,
                    std::initializer_list<std::pair<char, QRgb>> keys)
{
    int row = 0;
    for (const char* line : rows) {
        for (int col = 0; line[col] != '\0'; ++col)
            for (const auto& [key, colour] : keys)
                if (line[col] == key)
                    Plot(x + col, y + row, colour);
        ++row;
    }
}

void Canvas::CopyUpperHalfTurned()
{
    // At height 100, row 50 is copied from row 49 and row 99 from row 0, so no source row has been
    // overwritten. An odd height keeps its middle row. Whatever was painted on the lower half is
    // lost, so parts that must stay upright are drawn afterwards.
    for (int y = (height_ + 1) / 2; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            Plot(x, y, At(width_ - 1 - x, height_ - 1 - y));
}

QImage Canvas::Image() const
{
    QImage image(width_, height_, QImage::Format_ARGB32);
    for (int y = 0; y < height_; ++y) {
        // A row in this format is an array of QRgb, so pixels go over unchanged, transparent ones
        // included.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width_; ++x)
            line[x] = pixels_[static_cast<size_t>(y * width_ + x)];
    }
    return image;
}

}  // namespace tipsu::art
