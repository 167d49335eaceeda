#include "BoxText.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace tipsu {

namespace {

// A short last line cut from the rest: one word, or nothing but spaces.
bool EndsAlone(const QStringList& lines)
{
    return lines.size() > 1 && !lines.last().trimmed().contains(QLatin1Char(' '));
}

// "k." and "j." of "3 k. j. p.": a letter or two and a full stop.
bool Abbreviation(QString token)
{
    // "p.," ends a clause with its abbreviation.
    while (token.endsWith(QLatin1Char(',')) || token.endsWith(QLatin1Char(';')) || token.endsWith(QLatin1Char(':')))
        token.chop(1);
    return token.size() >= 2 && token.size() <= 3 && token.endsWith(QLatin1Char('.')) &&
           std::all_of(token.cbegin(), token.cend() - 1, [](QChar c) { return c.isLetter(); });
}

bool Number(const QString& token)
{
    return !token.isEmpty() && std::all_of(token.cbegin(), token.cend(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

bool BreaksBadly(const QStringList& lines)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList before = lines[i - 1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList after = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (before.isEmpty() || after.isEmpty())
            continue;
        const QString& last = before.last();
        const QString& first = after.first();
        // Inside an abbreviation of several parts, or between a figure and
        // the abbreviation it counts.
        if (Abbreviation(first) && (Abbreviation(last) || Number(last)))
            return true;
        // An opening parenthesis, or a mark that belongs to the word before.
        if (first.startsWith(QLatin1Char('(')) || first.front().isPunct())
            return true;
        // Inside a parenthesis, at its hyphen: "(1-" and "3).".
        if (!lines[i - 1].endsWith(QLatin1Char(' ')) && last.contains(QLatin1Char('(')))
            return true;
    }
    return false;
}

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
    // Narrower by a pixel at a time, each step moving at most a word down,
    // to where no line breaks badly and the last holds more than one word;
    // a fifth narrower is as far as a box should shrink for it, and where
    // no width there does both, the last line comes second.
    int unbroken = 0;
    for (int width = limit; width * 5 >= limit * 4; --width) {
        const QStringList lines = WrappedLines(text, font, width, device);
        if (BreaksBadly(lines))
            continue;
        if (!EndsAlone(lines))
            return width;
        if (unbroken == 0)
            unbroken = width;
    }
    return unbroken > 0 ? unbroken : limit;
}

}  // namespace tipsu
