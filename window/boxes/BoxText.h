#pragma once
// How a box lays out its text: on one line where it fits the box's width,
// else wrapped at word boundaries, at a width where the last line holds more
// than one word, so that no word or figure ("4.") stands alone under the
// rest, and where no line breaks inside an abbreviation ("3 k. j. p.") or
// starts with an opening parenthesis or a comma. The text itself stays word
// for word: only the width it wraps at is chosen.

#include <QFont>
#include <QPaintDevice>
#include <QString>
#include <QStringList>

namespace tipsu {

// The font's measures are those it has on `device`, the label that shows
// the text (nullptr: the screen's): at a fractional screen ratio they differ.

// The lines of the text wrapped at the given width, as Qt's labels wrap it.
QStringList WrappedLines(const QString& text, const QFont& font, int width, QPaintDevice* device = nullptr);

// The width to wrap at, no more than `limit`; 0 where the text fits on one line.
int WrapWidth(const QString& text, const QFont& font, int limit, QPaintDevice* device = nullptr);

// Whether a line break falls inside an abbreviation of several parts or
// between a figure and its abbreviation, or a line starts with an opening
// parenthesis or a punctuation mark.
bool BreaksBadly(const QStringList& lines);

// The width of the widest of the lines.
int LinesWidth(const QStringList& lines, const QFont& font, QPaintDevice* device = nullptr);

}  // namespace tipsu
