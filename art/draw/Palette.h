#pragma once
// The flat colours of the artwork. Each picture keeps to the few that belong
// to it; the tests hold every picture to its own set.

#include <QRgb>

namespace tipsu::art::colour {

inline constexpr QRgb Transparent = 0x00000000;
inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb White = qRgb(255, 255, 255);
inline constexpr QRgb Silver = qRgb(192, 192, 192);

// Card faces.
inline constexpr QRgb Cream = qRgb(255, 248, 208);
inline constexpr QRgb CherryRed = qRgb(192, 0, 32);
inline constexpr QRgb LeafGreen = qRgb(112, 176, 0);
inline constexpr QRgb LemonYellow = qRgb(255, 240, 0);
inline constexpr QRgb OrangePeel = qRgb(239, 72, 0);
inline constexpr QRgb PlumPurple = qRgb(159, 0, 159);

// Card back and digits.
inline constexpr QRgb MachineGreen = qRgb(0, 136, 0);
inline constexpr QRgb PanelNavy = qRgb(0, 0, 111);
inline constexpr QRgb TrimOrange = qRgb(224, 104, 0);
inline constexpr QRgb ScrollOrange = qRgb(255, 135, 31);
inline constexpr QRgb DigitNavy = qRgb(0, 0, 96);
// The small cherries in the back's windows.
inline constexpr QRgb ReelDarkRed = qRgb(128, 0, 32);
inline constexpr QRgb ReelPink = qRgb(255, 144, 168);
inline constexpr QRgb ReelLeaf = qRgb(112, 176, 0);
inline constexpr QRgb ReelGrey = qRgb(128, 128, 128);
inline constexpr QRgb ReelLightGrey = qRgb(176, 176, 176);

// Ordinals.
inline constexpr QRgb StickerYellow = qRgb(255, 255, 191);

// The window icon, from the standard sixteen colours.
inline constexpr QRgb IconRed = qRgb(255, 0, 0);
inline constexpr QRgb IconDarkRed = qRgb(128, 0, 0);
inline constexpr QRgb IconGreen = qRgb(0, 128, 0);
inline constexpr QRgb IconLightGreen = qRgb(0, 255, 0);

}  // namespace tipsu::art::colour
