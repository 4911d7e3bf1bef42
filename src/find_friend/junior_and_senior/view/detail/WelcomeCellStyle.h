#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class UILabel;
class ZqBaseTableViewCell;

// What the freshman welcome's rows share: the address book's row colours, their bottom line
// and the measuring of a label's text. Main thread.
namespace welcome_cell {

// A clear cell over the address book's selected colour when tapped.
void setUpRowBackground(ZqBaseTableViewCell* cell);
// Fills the row with the address book's row colour and draws its separator along the bottom
// edge from `lineStart` to the right edge.
void drawRow(QPainter& painter, const QRectF& rect, const QRectF& bounds, qreal lineStart);
// The size of the text in the font, word-wrapped within `width`, any number of lines.
QSizeF textSize(const QString& text, const QFont& font, qreal width);
QFont helvetica(qreal size);
// A clear, left-aligned label in the rows' dark text colour.
UILabel* makeDarkLabel(const QRectF& frame, const QFont& font);

} // namespace welcome_cell
