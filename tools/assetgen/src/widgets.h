// Interface pieces shared by the UI, menu and help pictures: worded buttons, icons, ribbons.
#pragma once

#include "art.h"

#include <cairo.h>

#include <string>

namespace assetgen {

namespace palette {
inline const Rgb green = hex(0x5cc84a);
inline const Rgb orange = hex(0xff9a2a);
inline const Rgb blue = hex(0x3fa0f0);
inline const Rgb red = hex(0xf0505a);
inline const Rgb purple = hex(0xa06ae8);
inline const Rgb grey = hex(0xa8acb4);
inline const Rgb cream = hex(0xfff6dc);
inline const Rgb creamDark = hex(0xffe7b0);
inline const Rgb brown = hex(0x8a5628);
inline const Rgb ink = hex(0x5a3418);
inline const Rgb gold = hex(0xffc830);
}  // namespace palette

/// Big outlined headline text (banners, words, titles).
void wordArt(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom, Rgb outline,
             double maxW = 0);
/// A pill button filling the picture with a white outlined caption.
void wordButton(cairo_t* cr, double w, double h, Rgb base, const std::string& text, bool pressed = false);
/// Round badge button filling the picture.
void roundButton(cairo_t* cr, double w, double h, Rgb base, bool pressed = false);
/// Ribbon banner across the picture.
void ribbon(cairo_t* cr, double w, double h, Rgb base);
/// A crossed-out slash over an icon (switch off).
void slash(cairo_t* cr, double w, double h);
/// Cream card with wooden frame covering the picture.
void woodCard(cairo_t* cr, double x, double y, double w, double h);

// Icons centred on (cx, cy) fitting a square of side s.
void iconHammer(cairo_t* cr, double cx, double cy, double s);
void iconBomb(cairo_t* cr, double cx, double cy, double s);
void iconClock(cairo_t* cr, double cx, double cy, double s);
void iconGear(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconSpeaker(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconNotes(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconStar(cairo_t* cr, double cx, double cy, double s, bool lit);
void iconArrow(cairo_t* cr, double cx, double cy, double s, double angle, Rgb c);  ///< angle 0 points right
void iconCross(cairo_t* cr, double cx, double cy, double s, Rgb c);
void iconReplay(cairo_t* cr, double cx, double cy, double s, Rgb c);

}  // namespace assetgen
