#pragma once

#include "ui/GaugeColours.h"

#include <QColor>
#include <QPalette>

class QPainter;
class QRect;

// The bridge between Qt's palettes and the toolkit-free rules of the colour schemes.
namespace trelvane::SchemeColours {

TRgb RgbOf(const QColor& colour);
QColor ColourOf(TRgb rgb);

// The roles of palette that the rules read.
TScheme SchemeOf(const QPalette& palette);

// A line one pixel wide along the inside of rect, in colour; a pixel of the design, so
// whole device pixels at any scale.
void PaintEdge(QPainter& painter, const QRect& rect, TRgb colour);

} // namespace trelvane::SchemeColours
