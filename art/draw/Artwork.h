#pragma once
// Every picture of the game, drawn from nothing but this code: the same
// source always gives the same pixels. The drawn pictures are committed under
// art/ and embedded into the game; this is how they are made again.
//
// Beside it in art/draw/: Raster.h (masks, pens and fills on a picture),
// Palette.h, Drawing.h (the shapes the pictures share), one file for each
// group of pictures, the contact sheet, and main.cpp, the tipsu-art-draw
// program.

#include <QImage>
#include <QString>

#include <vector>

namespace tipsu::art {

inline constexpr int CardWidth = 80;
inline constexpr int CardHeight = 100;
inline constexpr int CardPictures = 7;
inline constexpr int DigitWidth = 20;
inline constexpr int DigitHeight = 25;
inline constexpr int OrdinalWidth = 40;
inline constexpr int OrdinalHeight = 32;
inline constexpr int OrdinalPictures = 3;
inline constexpr int IconSize = 32;
// The theme icon's sizes below the window icon's, each drawn for its size.
inline constexpr int SmallIconSizes[] = {16, 22, 24};

// Picture 0 is the card back, 1..6 the faces of the card kinds.
QImage DrawCard(int index);
QImage DrawCardBack();
QImage DrawCardFace(int kind);
QImage DrawDigit(int digit);
// Ordinal 0 is "1.", 1 is "2.", 2 is "3.".
QImage DrawOrdinal(int ordinal);
QImage DrawIcon();
QImage DrawAboutPicture();
// The cherries at one of SmallIconSizes on a transparent ground; a null
// picture for any other size.
QImage DrawSmallIcon(int size);

// One picture with its path below art/, e.g. "cards/0.png".
struct ArtFile {
    QString path;
    QImage image;
};
std::vector<ArtFile> AllPictures();

// Every picture at four times its size with itself at its own size beside
// it, on silver, followed by a few of them put together as the table shows
// them.
QImage ContactSheet();

}  // namespace tipsu::art
