#include "chat/view/ChatTextCell.h"

#include "chat/view/ChatContentView.h"

#include "message/content/MessageContentText.h"

#include "richtext/html/LDTextFrame.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"

namespace {

QString htmlShownText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return shown;
}

std::unique_ptr<LDTextFrame> textFrame(const QString& text, double width)
{
    auto frame = LDTextFrame::textFromHTML(text);
    frame->setFontSize(14);
    frame->textColor = Qt::black;
    frame->setWidth(width);
    return frame;
}

} // namespace

ChatTextCell::ChatTextCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
{
    initSubViews();
    setMenuTypeMask(kDefaultMenuMask);
}

void ChatTextCell::initSubViews()
{
    m_textView = new LDTextView();
    m_textView->setDelegate(this);
    m_textView->setBackgroundColor(Qt::transparent);
    m_textView->setOpaque(false);
    m_textView->layer()->setCornerRadius(5);
    chatContentView()->longPressView()->addSubview(m_textView);
}

double ChatTextCell::lineWidth(const QString& text, double fontSize)
{
    const QFont font = UIFont::systemFontOfSize(fontSize);
    const QStringList lines = text.split(QLatin1Char('\r'));
    if (lines.size() <= 1)
        return NSStringSizeWithFont(text, font).width();
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, NSStringSizeWithFont(line, font).width());
    return widest;
}

double ChatTextCell::cellHeightForChatContent(const QString& text, double maxWidth)
{
    const QString shown = htmlShownText(text);
    const double width = std::min(maxWidth - 35, lineWidth(shown, 15) + 15);
    const double t = textFrame(shown, width)->height();
    return std::max(t + 20, 44.0) + 20;
}

double ChatTextCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = message ? std::dynamic_pointer_cast<MessageContentRichText>(message->content) : nullptr;
    if (!content)
        return 0;
    if (content->cellHeight() > 0 && !content->needRecalculateHeight())
        return content->cellHeight();
    const double height = cellHeightForChatContent(content->decodeHtmlText, kMaxBubbleWidth);
    content->setCellHeight(height);
    content->setNeedRecalculateHeight(false);
    return height;
}

void ChatTextCell::willShowMessage(const MsgBasePtr& message)
{
    m_messageContent = std::dynamic_pointer_cast<MessageContentRichText>(message->content);
    drawCellWithMaxWidth(kMaxBubbleWidth, m_messageContent ? m_messageContent->decodeHtmlText : message->decodeText, message->isSendByMe);
}

void ChatTextCell::drawCellWithMaxWidth(double maxWidth, const QString& text, bool isSendByMe)
{
    const QString shown = htmlShownText(text);
    const double width = std::max(std::min(maxWidth - 35, lineWidth(shown, 14) + 15), 50.0);
    std::unique_ptr<LDTextFrame> frame = textFrame(shown, width);
    const double proper = frame->properWidth();
    const double t = frame->height();
    m_textView->setTextFrame(std::move(frame));

    const QSizeF bubble(std::max(proper + 35, 50.0), std::max(t + 20, 44.0));
    double left = isSendByMe ? 15 : 20;
    double top = 10;
    if (bubble.height() <= 44)
        top = (44 - t) / 2;
    if (bubble.width() <= 50)
        left = (45 - proper) / 2 + (isSendByMe ? 0 : 5);
    m_textView->setFrame(QRectF(left, top, proper, t));
    UIView* bubbleView = chatContentView()->longPressView();
    bubbleView->setFrame(QRectF(bubbleView->frame().topLeft(), bubble));
}

void ChatTextCell::didClickAtImageLink(const QString& link)
{
    if (auto* textDelegate = dynamic_cast<ChatTextCellDelegate*>(delegate()))
        textDelegate->imageDidClick(link, m_messageContent);
}

void ChatTextCell::didClickAtURLLink(const QString& link)
{
    if (auto* textDelegate = dynamic_cast<ChatTextCellDelegate*>(delegate()))
        textDelegate->urlLinkDidClick(link);
}
