#pragma once

#include "message/MsgBase.h"

#include <QSizeF>

// The measuring of a plain-text bubble, shared by the row height and the bubble's drawing so a
// row never measures one way and paints another. The text wraps at characters in the system
// font of size 14 within kTextWidth.
namespace ChatPlainTextCell {

inline constexpr double kTextWidth = 175;
inline constexpr double kMinBubbleWidth = 50;
inline constexpr double kMaxBubbleWidth = 210;
inline constexpr double kMinBubbleHeight = 44;
// The rows' room around a bubble without the name line.
inline constexpr double kRowMargin = 20;

// Any bubble: width clamped to 50 ... 210, height at least 44.
QSizeF clampBubble(const QSizeF& size);
// The bubble of a text: its wrapped size plus 35 by 20, clamped.
QSizeF bubbleSizeForText(const QString& text);
// The row height of a plain-text record (bubble height + 20), cached in its content until the
// content asks to be measured again; 0 for any other record.
double cellHeightForMsg(const MsgBasePtr& message);

} // namespace ChatPlainTextCell
