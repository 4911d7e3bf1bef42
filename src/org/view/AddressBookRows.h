#pragma once

#include "uikit/UIGeometry.h"

#include <QColor>
#include <QRectF>

class QPainter;
class UILabel;

// The address book's person rows paint themselves: the cell colour, and a 1-point separator
// along the bottom edge from under the avatar to the right edge.
void drawAddressBookRow(QPainter& painter, const QRectF& rect);
// A one-line text label of the rows: system font of the size, clear background, empty text.
UILabel* makeRowLabel(qreal fontSize, const QColor& color, NSTextAlignment alignment = NSTextAlignment::Left);
