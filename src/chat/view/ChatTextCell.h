#pragma once

#include "chat/view/MessageCell.h"

// The text view's header reads its copy button through a QPointer, which needs the whole class.
#include "uikit/UIButton.h"

#include "richtext/html/LDTextView.h"

class MessageContentRichText;

// What an HTML text bubble asks of its delegate beyond the message cell's operations; the
// cell's delegate answers them when it is one of these too.
class ChatTextCellDelegate {
public:
    virtual ~ChatTextCellDelegate() = default;
    virtual void imageDidClick(const QString& /*link*/, const std::shared_ptr<MessageContentRichText>& /*content*/) {}
    virtual void urlLinkDidClick(const QString& /*link*/) {}
};

// An HTML text (pictures and web links) in a bubble, black on both sides. The text's links take
// their taps; a tap elsewhere in the text does nothing.
class ChatTextCell : public MessageCell, public LDTextViewDelegate {
public:
    static constexpr double kMaxBubbleWidth = 210;
    static constexpr quint64 kDefaultMenuMask = 116;

    ChatTextCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    static double cellHeightForMsg(const MsgBasePtr& message);
    // The row height of a text for a maximum bubble width.
    static double cellHeightForChatContent(const QString& text, double maxWidth);
    // The width a text's lines ask for: the whole text on one line, or the widest of its "\r"
    // lines when it has several, each in the system font of `fontSize`.
    static double lineWidth(const QString& text, double fontSize);

    LDTextView* textView() const { return m_textView; }
    const std::shared_ptr<MessageContentRichText>& messageContent() const { return m_messageContent; }
    void drawCellWithMaxWidth(double maxWidth, const QString& text, bool isSendByMe);

    void didClickAtImageLink(const QString& link) override;
    void didClickAtURLLink(const QString& link) override;

protected:
    void willShowMessage(const MsgBasePtr& message) override;

private:
    void initSubViews();

    LDTextView* m_textView = nullptr; // owned by the bubble
    std::shared_ptr<MessageContentRichText> m_messageContent;
};
