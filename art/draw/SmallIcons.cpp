// The theme icons too small to be the window icon scaled: the same bunch of
// cherries drawn pixel by pixel at 16, 22 and 24 pixels, so that every
// cherry keeps an unbroken stalk up to the twig. Halving the 32-pixel icon
// keeps every other pixel and breaks its one-pixel stalks into dots.
//
// The ground is transparent, so on a dark panel the icon shows as cherries
// rather than as a white tile; the black outline keeps them apart from any
// ground.

#include "Artwork.h"
#include "Palette.h"
#include "Raster.h"

namespace tipsu::art {

using namespace colour;

namespace {

// The window icon's own colours.
const std::initializer_list<std::pair<char, QRgb>> Keys = {
    {'K', Black}, {'R', IconRed},   {'D', IconDarkRed}, {'G', IconGreen},
    {'L', IconLightGreen}, {'W', White}, {'S', Silver},
};

}  // namespace

QImage DrawSmallIcon(int size)
{
    Canvas c(size, size, Transparent);
    switch (size) {
    case 16:
        c.Bitmap(0, 0,
                 {
                     ".KKK..........K.",
                     "KLLLKK......KKLK",
                     "KGLLLLKK..KKLLKK",
                     ".KGGGLLLKKLLKK..",
                     "..KKGGGGKLKK....",
                     "....KKKKKK......",
                     ".......KKK......",
                     ".....KK.K.K.....",
                     ".KKKK...K..KKKK.",
                     "KWRRRK..K.KWRRRK",
                     "KRRRRKKKKKKRRRRK",
                     "KRRRDKWRRRKRRRDK",
                     "KRRDDKRRRRKRRDDK",
                     ".KKKKKRRRDKKKKK.",
                     ".....KRRDDK.....",
                     "......KKKK......",
                 },
                 Keys);
        break;
    case 22:
        c.Bitmap(0, 0,
                 {
                     "....................K.",
                     "..KKKK...........KKKLK",
                     ".KLLLLKK......KKKLLLGK",
                     "KGLLLLLLKK.KKKLLLGGGKK",
                     "KGGGLLLLLLKLLLGGGKKK..",
                     ".KGGGGGGLLKGGGKKK.....",
                     "..KKGGGGGGKKKK........",
                     "....KKKKKKKK..........",
                     ".........K.KK.........",
                     "........K..K.K........",
                     "......KK...K..K.......",
                     ".....K.....K...K......",
                     "...KKK....K....KKK....",
                     "..KRRRK...K...KRRRK...",
                     ".KRWRRRK..K..KRWRRRK..",
                     ".KRRRRDK.KKK.KRRRRDK..",
                     ".KRRRDDKKRRRKKRRRDDK..",
                     "..KRDDKKRWRRRKKRDDK...",
                     "...KKK.KRRRRDK.KKK....",
                     ".......KRRRDDK........",
                     "........KRDDK.........",
                     ".........KKK..........",
                 },
                 Keys);
        break;
    case 24:
        c.Bitmap(0, 0,
                 {
                     "......................K.",
                     "..KKKKK.............KKLK",
                     ".KLLLLLKK.........KKLLGK",
                     "KGLLLLLLLKK.....KKLLGGKK",
                     "KGGGLLLLLLLK.KKKLLGGKK..",
                     ".KGGGGGLLLLLKLLLGGKK....",
                     "..KGGGGGGGLLKGGGKK......",
                     "...KKGGGGGGGKKKK........",
                     ".....KKKKKKKKK..........",
                     "..........K.KK..........",
                     "........KK..K.K.........",
                     ".......K....K..KK.......",
                     "......K.....K....K......",
                     "...KKKK....K.....KKKK...",
                     "..KRRRRK...K....KRRRRK..",
                     ".KRWSRRRK.KKKK.KRWSRRRK.",
                     ".KRSRRRRKKRRRRKKRSRRRRK.",
                     ".KRRRRRDKRWSRRRKRRRRRDK.",
                     ".KRRRRDDKRSRRRRKRRRRDDK.",
                     "..KRRDDKKRRRRRDKKRRDDK..",
                     "...KKKK.KRRRRDDK.KKKK...",
                     ".........KRRDDK.........",
                     "..........KKKK..........",
                     "........................",
                 },
                 Keys);
        break;
    default:
        return {};
    }
    return c.Image();
}

}  // namespace tipsu::art
