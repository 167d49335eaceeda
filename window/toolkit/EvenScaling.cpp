#include "EvenScaling.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace tipsu {

namespace {

// One screen pixel along an axis: picture pixel `first` alone where `second`
// is the same, else half of each.
struct Tap {
    int first = 0;
    int second = 0;
};

// A picture's lines along one axis, its rows or its columns, read in place.
class Lines {
public:
    Lines(const QImage& image, bool rows) : image_(image), rows_(rows) {}
    size_t size() const { return static_cast<size_t>(rows_ ? image_.height() : image_.width()); }
    size_t Length() const { return static_cast<size_t>(rows_ ? image_.width() : image_.height()); }
    QRgb At(size_t line, size_t i) const
    {
        const int l = static_cast<int>(line);
        const int p = static_cast<int>(i);
        return reinterpret_cast<const QRgb*>(image_.constScanLine(rows_ ? l : p))[rows_ ? p : l];
    }
    bool Same(size_t a, size_t b) const
    {
        if (rows_)
            return std::equal(Row(a), Row(a) + image_.width(), Row(b));
        for (size_t i = 0; i < Length(); ++i)
            if (At(a, i) != At(b, i))
                return false;
        return true;
    }

private:
    const QRgb* Row(size_t line) const
    {
        return reinterpret_cast<const QRgb*>(image_.constScanLine(static_cast<int>(line)));
    }
    const QImage& image_;
    bool rows_;
};

// Picture pixels that differ from the lines on both sides: the dots of a
// shading, which a reduction keeps where it can.
int DotsIn(const Lines& lines, size_t line)
{
    if (line == 0 || line + 1 >= lines.size())
        return 0;
    int dots = 0;
    for (size_t i = 0; i < lines.Length(); ++i) {
        const QRgb pixel = lines.At(line, i);
        if (pixel != lines.At(line - 1, i) && pixel != lines.At(line + 1, i))
            ++dots;
    }
    return dots;
}

// How many lines at one end equal the end's own line, in a picture whose
// lines are not all alike: a frame.
int FrameAt(const Lines& lines, bool start)
{
    const size_t n = lines.size();
    auto at = [&](size_t i) { return start ? i : n - 1 - i; };
    size_t width = 1;
    while (width < n && lines.Same(at(width), at(0)))
        ++width;
    return width < n / 2 ? static_cast<int>(width) : 0;
}

std::vector<Tap> Solid(std::vector<Tap> taps)
{
    for (Tap& tap : taps)
        tap.second = tap.first;
    return taps;
}

std::vector<Tap> Reduce(int from, int to, const Lines& lines, int forcedPhase = -1)
{
    std::vector<Tap> taps(static_cast<size_t>(to));
    if (from % to != 0) {
        for (int j = 0; j < to; ++j)
            taps[static_cast<size_t>(j)].first = std::min(from - 1, (2 * j + 1) * from / (2 * to));
        return Solid(taps);
    }
    const int k = from / to;
    int phase = forcedPhase >= 0 ? forcedPhase : k / 2;
    if (forcedPhase < 0) {
        int most = -1;
        for (int p = 0; p < k; ++p) {
            int dots = 0;
            for (int line = p; line < from; line += k)
                dots += DotsIn(lines, static_cast<size_t>(line));
            if (dots > most) {
                most = dots;
                phase = p;
            }
        }
    }
    for (int j = 0; j < to; ++j)
        taps[static_cast<size_t>(j)].first = k * j + phase;
    // A frame of e pixels keeps e / k of them, rounded up, at both ends.
    const int start = FrameAt(lines, true);
    const int end = FrameAt(lines, false);
    if (start > 0) {
        const int kept = (start + k - 1) / k;
        for (int j = 0; j < kept && j < to; ++j)
            taps[static_cast<size_t>(j)].first = std::min(k * j + phase, start - 1);
        if (kept < to)
            taps[static_cast<size_t>(kept)].first = std::max(k * kept + phase, start);
    }
    if (end > 0) {
        const int kept = (end + k - 1) / k;
        for (int j = 0; j < kept && j < to; ++j) {
            const int out = to - 1 - j;
            taps[static_cast<size_t>(out)].first = std::max(k * out + phase, from - end);
        }
        if (kept < to) {
            const int out = to - 1 - kept;
            taps[static_cast<size_t>(out)].first = std::min(k * out + phase, from - end - 1);
        }
    }
    return Solid(taps);
}

// Widths in half screen pixels: every one m or m + 1, the odd ones side by
// side in pairs, the pairs spread evenly.
std::vector<Tap> Enlarge(int from, int to)
{
    const int halves = 2 * to;
    const int m = halves / from;
    const int wider = halves - m * from;  // widths of m + 1
    const int odd = m % 2 == 0 ? wider : from - wider;
    const int oddWidth = m % 2 == 0 ? m + 1 : m;
    const int evenWidth = m % 2 == 0 ? m : m + 1;
    const int pairs = odd / 2;
    const int units = from - pairs;  // a unit is one even width or one pair
    std::vector<int> widths;
    widths.reserve(static_cast<size_t>(from));
    for (int u = 0; u < units; ++u) {
        // Unit u is a pair where the evenly spread count of pairs steps up.
        const bool pair = (2 * (u + 1) * pairs + units) / (2 * units) > (2 * u * pairs + units) / (2 * units);
        if (pair) {
            widths.push_back(oddWidth);
            widths.push_back(oddWidth);
        } else {
            widths.push_back(evenWidth);
        }
    }
    std::vector<Tap> taps;
    taps.reserve(static_cast<size_t>(to));
    int pixel = 0;
    int boundary = 0;  // in halves: where picture pixel `pixel` ends
    for (int half = 0; half < halves; half += 2) {
        while (boundary <= half)
            boundary += widths[static_cast<size_t>(pixel++)];
        // Picture pixel pixel - 1 covers this screen pixel from its start.
        taps.push_back(Tap{pixel - 1, boundary == half + 1 ? pixel : pixel - 1});
    }
    return taps;
}

QRgb Mix(QRgb a, QRgb b)
{
    // Premultiplied channels average without rounding towards either.
    return qRgba((qRed(a) + qRed(b) + 1) / 2, (qGreen(a) + qGreen(b) + 1) / 2, (qBlue(a) + qBlue(b) + 1) / 2,
                 (qAlpha(a) + qAlpha(b) + 1) / 2);
}

// The screen pixels of an axis of `to` pixels showing `from` picture pixels.
std::vector<Tap> AxisTaps(int from, int to, const Lines& lines)
{
    if (from <= 0 || to <= 0)
        return {};
    if (to < from) {
        const int k = (from + to - 1) / to;
        const int reduced = from / k;
        if (reduced == to || from % to == 0)
            return Reduce(from, to, lines);
        // The pixels that the next whole fraction keeps, enlarged evenly.
        const std::vector<Tap> kept = Reduce(from, reduced, lines);
        std::vector<Tap> taps = Enlarge(reduced, to);
        for (Tap& tap : taps)
            tap = Tap{kept[static_cast<size_t>(tap.first)].first, kept[static_cast<size_t>(tap.second)].first};
        return taps;
    }
    if (to % from == 0) {
        std::vector<Tap> taps(static_cast<size_t>(to));
        for (int j = 0; j < to; ++j)
            taps[static_cast<size_t>(j)].first = j / (to / from);
        return Solid(taps);
    }
    return Enlarge(from, to);
}

}  // namespace

QImage HalfSize(const QImage& picture)
{
    if (picture.isNull() || picture.width() < 2 || picture.height() < 2)
        return {};
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width() / 2;
    const int h = source.height() / 2;
    // One colour throughout (a blank card in hand): whichever pixel is
    // chosen, it is that colour, and no choice carries an error on.
    const QRgb first = reinterpret_cast<const QRgb*>(source.constScanLine(0))[0];
    bool uniform = true;
    for (int y = 0; y < source.height() && uniform; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uniform = std::all_of(row, row + source.width(), [first](QRgb p) { return p == first; });
    }
    if (uniform) {
        QImage half(w, h, QImage::Format_ARGB32_Premultiplied);
        half.fill(first);
        return picture.hasAlphaChannel() ? half : half.convertToFormat(QImage::Format_RGB32);
    }
    const Lines columns(source, false);
    const Lines rows(source, true);
    const std::array<std::vector<Tap>, 2> xs{Reduce(2 * w, w, columns, 0), Reduce(2 * w, w, columns, 1)};
    const std::array<std::vector<Tap>, 2> ys{Reduce(2 * h, h, rows, 0), Reduce(2 * h, h, rows, 1)};
    QImage half(w, h, QImage::Format_ARGB32_Premultiplied);
    // Each half-size pixel is one of the (up to) four pixels its place
    // covers: the one nearest in brightness to their mean, with what earlier
    // choices made too bright or too dark carried on to the next ones, so a
    // shading keeps its share of dots and its tone.
    std::vector<int> ahead(static_cast<size_t>(w + 2), 0);  // the next row's error, in 16ths
    std::vector<int> below(static_cast<size_t>(w + 2), 0);
    for (int j = 0; j < h; ++j) {
        auto* out = reinterpret_cast<QRgb*>(half.scanLine(j));
        std::swap(ahead, below);
        std::fill(below.begin(), below.end(), 0);
        int right = 0;
        for (int i = 0; i < w; ++i) {
            const size_t ui = static_cast<size_t>(i);
            const std::array<int, 2> cx{xs[0][ui].first, xs[1][ui].first};
            const std::array<int, 2> cy{ys[0][static_cast<size_t>(j)].first, ys[1][static_cast<size_t>(j)].first};
            std::array<QRgb, 4> candidates{};
            int mean = 0;
            for (size_t k = 0; k < 4; ++k) {
                candidates[k] = reinterpret_cast<const QRgb*>(source.constScanLine(cy[k / 2]))[cx[k % 2]];
                mean += qGray(candidates[k]);
            }
            const int wanted = mean * 4 + right + ahead[ui + 1];  // in 16ths
            size_t best = 0;
            for (size_t k = 1; k < 4; ++k)
                if (std::abs(qGray(candidates[k]) * 16 - wanted) < std::abs(qGray(candidates[best]) * 16 - wanted))
                    best = k;
            out[i] = candidates[best];
            const int error = wanted - qGray(candidates[best]) * 16;
            right = error * 7 / 16;
            below[ui] += error * 3 / 16;
            below[ui + 1] += error * 5 / 16;
            below[ui + 2] += error / 16;
        }
    }
    return picture.hasAlphaChannel() ? half : half.convertToFormat(QImage::Format_RGB32);
}

QImage ScaleEvenly(const QImage& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::vector<Tap> xs = AxisTaps(source.width(), size.width(), Lines(source, false));
    const std::vector<Tap> ys = AxisTaps(source.height(), size.height(), Lines(source, true));
    QImage scaled(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        const Tap ty = ys[static_cast<size_t>(y)];
        const auto* upper = reinterpret_cast<const QRgb*>(source.constScanLine(ty.first));
        const auto* lower = reinterpret_cast<const QRgb*>(source.constScanLine(ty.second));
        auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const Tap tx = xs[static_cast<size_t>(x)];
            out[x] = Mix(Mix(upper[tx.first], upper[tx.second]), Mix(lower[tx.first], lower[tx.second]));
        }
    }
    // An opaque picture stays opaque, and cheaper to paint.
    return picture.hasAlphaChannel() ? scaled : scaled.convertToFormat(QImage::Format_RGB32);
}

}  // namespace tipsu
