#pragma once
// Pieces shared by the drawing files of the artwork.

#include "Raster.h"

namespace tipsu::art {

// The shared card frame: cream with a black border three pixels wide.
Canvas CardFrame();

// A leaf or other pointed lens from base to tip, halfWidth at its widest;
// bend pushes its middle sideways (positive to the left of base->tip).
Mask Lens(int width, int height, Point base, Point tip, double halfWidth, double bend);
// An ellipse whose rx axis points along angleDeg.
Mask TurnedEllipse(int width, int height, Point centre, double rx, double ry, double angleDeg);

void DrawCherries(Canvas& c);
void DrawLemon(Canvas& c);
void DrawOrange(Canvas& c);
void DrawPlum(Canvas& c);
void DrawBell(Canvas& c);
void DrawBar(Canvas& c);

}  // namespace tipsu::art
