#include "PictureChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tipsu::looks {

namespace {

bool Same(QRgb a, QRgb b, int tolerance = 3)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool Dark(QRgb p)
{
    return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110;
}

}  // namespace

Dots DotsSeen(const QImage& art, const QImage& seen, double scaleX, double scaleY)
{
    Dots result;
    for (int j = 2; j + 2 < art.height(); ++j) {
        for (int i = 2; i + 2 < art.width(); ++i) {
            const QRgb dot = art.pixel(i, j);
            const QRgb around = art.pixel(i - 1, j);
            // A dot: one pixel on a field of one colour above, below and on
            // both sides; where the picture is enlarged, nothing else in the
            // row or column two pixels off either, where its soft sides lie.
            bool single = dot != around;
            for (QPoint near : {QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                if (art.pixel(i + near.x(), j + near.y()) != around)
                    single = false;
            if (scaleX >= 1 && scaleY >= 1) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if ((dx != 0 || dy != 0) && art.pixel(i + dx, j + dy) != around)
                            single = false;
                for (QPoint far : {QPoint(-2, 0), QPoint(2, 0), QPoint(0, -2), QPoint(0, 2)})
                    if (art.pixel(i + far.x(), j + far.y()) != around)
                        single = false;
            }
            if (!single)
                continue;
            ++result.dots;
            const int x0 = int(std::floor(i * scaleX));
            const int x1 = std::min(seen.width(), int(std::ceil((i + 1) * scaleX)));
            const int y0 = int(std::floor(j * scaleY));
            const int y1 = std::min(seen.height(), int(std::ceil((j + 1) * scaleY)));
            QRect core;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (Same(seen.pixel(x, y), dot))
                        core |= QRect(x, y, 1, 1);
            if (core.isEmpty())
                continue;
            ++result.solid;
            if (scaleX < 1 || scaleY < 1)
                continue;
            auto soft = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= seen.width() || y >= seen.height())
                    return false;
                const QRgb p = seen.pixel(x, y);
                return !Same(p, dot) && !Same(p, around);
            };
            const int midX = core.center().x();
            const int midY = core.center().y();
            if ((soft(core.left() - 1, midY) && soft(core.right() + 1, midY)) ||
                (soft(midX, core.top() - 1) && soft(midX, core.bottom() + 1)))
                ++result.twoSided;
        }
    }
    return result;
}

QString Frame::Text() const
{
    return QStringLiteral("left %1, right %2, top %3, bottom %4").arg(left).arg(right).arg(top).arg(bottom);
}

Frame FrameOf(const QImage& card)
{
    // Measured along a line a seventh of the way in, clear of the face's
    // picture and of the ordinal sticker at the bottom.
    const QRgb black = qRgb(0, 0, 0);
    auto run = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (x >= 0 && y >= 0 && x < card.width() && y < card.height() && Same(card.pixel(x, y), black, 0)) {
            ++n;
            x += dx;
            y += dy;
        }
        return n;
    };
    const int row = card.height() / 7;
    const int column = card.width() / 7;
    return Frame{run(0, row, 1, 0), run(card.width() - 1, row, -1, 0), run(column, 0, 0, 1),
                 run(column, card.height() - 1, 0, -1)};
}

BoxText TextOf(const QImage& client, double scale)
{
    BoxText text;
    // The text lies above the buttons; the default button's frame is the
    // first thing in the box of its dark blue.
    int bottom = client.height();
    for (int y = 0; y < client.height() && bottom == client.height(); ++y)
        for (int x = 0; x < client.width(); ++x)
            if (Same(client.pixel(x, y), qRgb(0, 0, 0x66), 8)) {
                bottom = y;
                break;
            }
    std::vector<bool> inkedRow(static_cast<size_t>(bottom), false);
    QRect ink;
    // Not the client area's outermost columns: at a fractional scale the
    // window may be a pixel wider than the box paints.
    for (int y = 0; y < bottom; ++y)
        for (int x = 2; x + 2 < client.width(); ++x)
            if (Dark(client.pixel(x, y))) {
                inkedRow[static_cast<size_t>(y)] = true;
                ink |= QRect(x, y, 1, 1);
            }
    if (ink.isEmpty())
        return text;
    text.left = ink.left();
    text.right = client.width() - 1 - ink.right();
    // Lines: runs of inked rows, where a run much lower than the tallest
    // (the dots of an "ä" apart from their letter) belongs to the next.
    std::vector<std::pair<int, int>> runs;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        if (!inkedRow[static_cast<size_t>(y)])
            continue;
        if (runs.empty() || runs.back().second != y - 1)
            runs.emplace_back(y, y);
        else
            runs.back().second = y;
    }
    int tallest = 0;
    for (auto [top, end] : runs)
        tallest = std::max(tallest, end - top + 1);
    int lastTop = -1;
    bool joinNext = false;
    for (auto [top, end] : runs) {
        if (!joinNext) {
            ++text.lines;
            lastTop = top;
        }
        joinNext = (end - top + 1) * 10 < tallest * 4;
    }
    // The words of the last line: runs of ink apart by more than letters
    // are, a space being about a quarter of the font's height.
    std::vector<bool> inkedColumn(static_cast<size_t>(client.width()), false);
    for (int y = lastTop; y <= ink.bottom(); ++y)
        for (int x = 0; x < client.width(); ++x)
            if (Dark(client.pixel(x, y)))
                inkedColumn[static_cast<size_t>(x)] = true;
    const int space = std::max(3, int(std::lround(2.6 * scale)));
    int gap = 0;
    bool inWord = false;
    for (int x = 0; x < client.width(); ++x) {
        if (inkedColumn[static_cast<size_t>(x)]) {
            if (!inWord || gap >= space)
                ++text.lastWords;
            inWord = true;
            gap = 0;
        } else {
            ++gap;
        }
    }
    return text;
}

}  // namespace tipsu::looks
