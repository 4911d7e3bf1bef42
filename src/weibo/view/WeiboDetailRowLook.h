#pragma once

#include <QColor>
#include <QRectF>

#include <functional>

class UIImageView;
class UILabel;

// What the detail page's comment, forward and praiser rows share: one card drawn in pieces, a
// middle-row background with a separator under each row and a bottom background on the last.
// Main thread.
namespace weibo_detail_row {

inline const QColor kCardGrey(230, 230, 230);
inline const QColor kTimeGrey(200, 200, 200);

// An avatar at the frame with rounded corners and the placeholder picture; a tap calls `onTap`.
UIImageView* makeAvatar(const QRectF& frame, std::function<void()> onTap);
// A label on a clear background in the system font of the size.
UILabel* makeLabel(double fontSize, const QColor& color);
// The card's piece: the bottom background on the last row, else the middle one.
void setCardBackground(UIImageView* background, const QRectF& frame, bool isLast);
// The grey separator at (8, y), the row's width less 16, over its line picture; hidden on the
// last row, whose card is at (5, 0) the row's width less 10 wide and `height` high.
void placeSeparatorAndCard(UIImageView* separator, UIImageView* background, double width, double y, double height, bool isLast);

} // namespace weibo_detail_row
