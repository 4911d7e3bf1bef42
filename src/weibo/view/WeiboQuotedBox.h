#pragma once

#include "richtext/STDocument.h"
#include "richtext/STDocumentView.h"

#include <QRectF>

#include <functional>

class UIImageView;

// The quoted box of a card: the framed box of a forwarded topic, or of the topic or comment a
// message-box row concerns, with its text view above it in the card. Main thread.
namespace weibo_quoted_box {

// The box's picture is stretched from these caps.
inline constexpr int kLeftCap = 80;
inline constexpr int kTopCap = 23;

// The box in its ungraded look, calling `onTap` at a tap.
UIImageView* makeBox(std::function<void()> onTap);
// The box's text view, whose rich-text buttons the delegate gives.
STDocumentView* makeText(STDocumentViewDelegate* delegate);

// The width of the box's text view in a card that wide: the text is laid out at it, so that it
// wraps inside the box rather than running past its edge.
double textWidth(double cardWidth);

// The box placed 8 below `y` from the card's content edge to 10 short of its right, height 0
// until the caller sizes it, and its text view showing the document laid out at its own width,
// 10 inside and 18 below the box's top, the box's width less 18 wide and `textHeight(T)` high.
// Answers T, the document's height.
double place(UIImageView* box, STDocumentView* text, double cardWidth, double y, const STDocumentPtr& document,
             const std::function<double(double)>& textHeight);

// The box's height for its text and the grid below it.
void setHeight(UIImageView* box, double height);

} // namespace weibo_quoted_box
