#include "BoxText.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace tipsu {

namespace {

// A short last line cut from the rest: one word, or nothing but spaces.
bool EndsAlone(const QStringList& lines)
{
    return lines.size() > 1 && !lines.last().trimmed().contains(QLatin1Char(' '));
}

}  // namespace

QStringList WrappedLines(const QString& text, const QFont& font, int width, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

int LinesWidth(const QStringList& lines, const QFont& font, QPaintDevice* device)
{
    const QFontMetricsF metrics = device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
    return static_cast<int>(std::ceil(widest));
}

int WrapWidth(const QString& text, const QFont& font, int limit, QPaintDevice* device)
{
    if (WrappedLines(text, font, limit, device).size() <= 1)
        return 0;
    // Narrower by a pixel at a time, each step moving at most a word down;
    // a fifth narrower is as far as a box should shrink for it.
    for (int width = limit; width * 5 >= limit * 4; --width) {
        if (!EndsAlone(WrappedLines(text, font, width, device)))
            return width;
    }
    return limit;
}

}  // namespace tipsu
