#include "BoxPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace tipsu {

namespace {

// A box touching what it must leave in view would look jammed against it.
constexpr int Gap = 4;
// Where the box must open over the window, the places tried besides those
// flush with an edge of something on it.
constexpr int Step = 8;

qint64 Overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<qint64>(both.width()) * both.height();
}

qint64 Overlap(const QRect& box, const QList<QRect>& rects)
{
    qint64 sum = 0;
    for (const QRect& rect : rects)
        sum += Overlap(box, rect);
    return sum;
}

// The places along one axis worth trying: flush beside every obstacle, each
// screen edge, centred on the focus, and a grid between.
std::vector<int> Candidates(int lowest, int highest, int length, int focus, const QList<QRect>& obstacles,
                            bool horizontal)
{
    std::vector<int> at{lowest, highest, focus - length / 2};
    for (const QRect& rect : obstacles) {
        const int start = horizontal ? rect.left() : rect.top();
        const int end = horizontal ? rect.right() : rect.bottom();
        at.push_back(start - Gap - length);
        at.push_back(end + 1 + Gap);
        at.push_back(start);
        at.push_back(end + 1 - length);
    }
    for (int p = lowest; p < highest; p += Step)
        at.push_back(p);
    for (int& p : at)
        p = std::clamp(p, lowest, std::max(lowest, highest));
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

}  // namespace

BoxPlace PlaceBoxScored(const BoxSurroundings& around, QSize box)
{
    // Off the screen's very edge, which also leaves room for a frame a
    // pixel or two wider than the window's.
    const QRect screen = around.screen.adjusted(Gap, Gap, -Gap, -Gap);
    QList<QRect> keep;
    for (const QRect& rect : around.keepClear)
        keep.append(rect.adjusted(-Gap, -Gap, Gap, Gap));
    QRect bounds;
    for (const QRect& rect : around.keepClear)
        bounds |= rect;
    const QPoint focus = !bounds.isEmpty() ? bounds.center()
                        : !around.window.isEmpty() ? around.window.center() : screen.center();

    const QList<QRect> title{around.titleBar.isEmpty() ? QRect() : around.titleBar.adjusted(-Gap, -Gap, Gap, Gap)};
    QList<QRect> obstacles = keep;
    obstacles.append(around.table);
    obstacles.append(around.players);
    if (!around.titleBar.isEmpty())
        obstacles.append(title);
    if (!around.window.isEmpty())
        obstacles.append(around.window);
    const QRect outerWindow = around.window.adjusted(-Gap, -Gap, Gap, Gap);

    // In order: covering what the box speaks of least, then the least of
    // the title bar, then the fewest of the players' pixels, then off the
    // window, then covering the least of the table, then nearest the focus.
    using Cost = std::tuple<qint64, qint64, qint64, bool, qint64, double>;
    Cost best{std::numeric_limits<qint64>::max(), 0, 0, true, 0, 0.0};
    QPoint place = focus - QPoint(box.width() / 2, box.height() / 2);
    const std::vector<int> xs = Candidates(screen.left(), screen.right() + 1 - box.width(), box.width(),
                                           focus.x(), obstacles, true);
    const std::vector<int> ys = Candidates(screen.top(), screen.bottom() + 1 - box.height(), box.height(),
                                           focus.y(), obstacles, false);
    for (int x : xs) {
        for (int y : ys) {
            const QRect rect(QPoint(x, y), box);
            // Each measure only where those before it tie with the best.
            const qint64 kept = Overlap(rect, keep);
            if (kept > std::get<0>(best))
                continue;
            const qint64 titled = Overlap(rect, title);
            if (kept == std::get<0>(best) && titled > std::get<1>(best))
                continue;
            const bool overWindow = !around.window.isEmpty() && rect.intersects(outerWindow);
            const QPoint centre = rect.center() - focus;
            const Cost cost{kept, titled, overWindow ? Overlap(rect, around.players) : 0, overWindow,
                            overWindow ? Overlap(rect, around.table) : 0,
                            std::hypot(static_cast<double>(centre.x()), static_cast<double>(centre.y()))};
            if (cost < best) {
                best = cost;
                place = rect.topLeft();
            }
        }
    }
    return BoxPlace{place, around.screen.contains(QRect(place, box)), std::get<0>(best), std::get<1>(best),
                    std::get<2>(best)};
}

QPoint PlaceBox(const BoxSurroundings& around, QSize box)
{
    return PlaceBoxScored(around, box).at;
}

QPoint FitOnScreen(const QRect& screen, const QRect& frame)
{
    auto fit = [](int start, int length, int low, int room) {
        // Pushed back from the far edge first, then from the near one, which
        // wins where the frame is larger than the room.
        const int end = std::min(start + length, low + room);
        return std::max(end - length, low);
    };
    return {fit(frame.left(), frame.width(), screen.left(), screen.width()),
            fit(frame.top(), frame.height(), screen.top(), screen.height())};
}

}  // namespace tipsu
