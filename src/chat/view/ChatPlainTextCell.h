#pragma once

#include "chat/view/MessageCell.h"

#include <QSizeF>

class UILabel;

// A plain text in a bubble. The measuring is shared by the row height and the bubble, so a row
// never measures one way and paints another: the text wraps at word boundaries (inside a word
// only when it is longer than the line) in the system font of size 14 within kTextWidth.
class ChatPlainTextCell : public MessageCell {
public:
    static constexpr double kTextWidth = 175;
    static constexpr double kMinBubbleWidth = 50;
    static constexpr double kMaxBubbleWidth = 210;
    static constexpr double kMinBubbleHeight = 44;
    // The rows' room around a bubble without the name line.
    static constexpr double kRowMargin = 20;
    // Copy, forward, delete.
    static constexpr quint64 kDefaultMenuMask = 116;
    // A group shared-file notice starts so and offers no menu.
    static const QString kGroupFileNoticePrefix;

    ChatPlainTextCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // Any bubble: width clamped to 50 ... 210, height at least 44.
    static QSizeF clampBubble(const QSizeF& size);
    // The text's wrapped size ("&nbsp;" as a blank), whole points.
    static QSizeF textSize(const QString& text);
    // The bubble of a text: its wrapped size plus 35 by 20, clamped.
    static QSizeF bubbleSizeForText(const QString& text);
    // The row height of a plain-text record (bubble height + 20), cached in its content until the
    // content asks to be measured again; 0 for any other record.
    static double cellHeightForMsg(const MsgBasePtr& message);
    // The same for a record of another kind shown as its display text (`decodeText`), cached in
    // its content likewise; 0 without a content.
    static double cellHeightForDisplayText(const MsgBasePtr& message);

    UILabel* contentLabel() const { return m_contentLabel; }

protected:
    void willShowMessage(const MsgBasePtr& message) override;

private:
    void initSubViews();

    UILabel* m_contentLabel = nullptr; // owned by the bubble
};
