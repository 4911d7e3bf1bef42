#include "chat/view/ChatPlainTextCell.h"

#include "chat/view/ChatContentView.h"

#include "message/content/MessageContentText.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

const QString ChatPlainTextCell::kGroupFileNoticePrefix = QStringLiteral("上传群共享文件");

namespace {

QString shownText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return shown;
}

} // namespace

ChatPlainTextCell::ChatPlainTextCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
{
    initSubViews();
    setMenuTypeMask(kDefaultMenuMask);
}

void ChatPlainTextCell::initSubViews()
{
    m_contentLabel = new UILabel();
    m_contentLabel->setFont(UIFont::systemFontOfSize(14));
    m_contentLabel->setNumberOfLines(0);
    m_contentLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_contentLabel->setBackgroundColor(Qt::transparent);
    chatContentView()->longPressView()->addSubview(m_contentLabel);
}

QSizeF ChatPlainTextCell::clampBubble(const QSizeF& size)
{
    return QSizeF(std::clamp(size.width(), kMinBubbleWidth, kMaxBubbleWidth), std::max(size.height(), kMinBubbleHeight));
}

QSizeF ChatPlainTextCell::textSize(const QString& text)
{
    const QSizeF size = NSStringSizeWithFont(shownText(text), UIFont::systemFontOfSize(14), QSizeF(kTextWidth, -1),
                                             NSLineBreakMode::ByWordWrapping);
    return QSizeF(std::ceil(size.width()), std::ceil(size.height()));
}

QSizeF ChatPlainTextCell::bubbleSizeForText(const QString& text)
{
    const QSizeF fitting = textSize(text);
    return clampBubble(QSizeF(fitting.width() + 35, fitting.height() + 20));
}

namespace {

double cachedTextHeight(MessageContent& content, const QString& text)
{
    if (content.cellHeight() > 0 && !content.needRecalculateHeight())
        return content.cellHeight();
    const double height = ChatPlainTextCell::bubbleSizeForText(text).height() + ChatPlainTextCell::kRowMargin;
    content.setCellHeight(height);
    content.setNeedRecalculateHeight(false);
    return height;
}

} // namespace

double ChatPlainTextCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = message ? std::dynamic_pointer_cast<MessageContentPlainText>(message->content) : nullptr;
    return content ? cachedTextHeight(*content, content->plainText) : 0;
}

double ChatPlainTextCell::cellHeightForDisplayText(const MsgBasePtr& message)
{
    return message && message->content ? cachedTextHeight(*message->content, message->decodeText) : 0;
}

void ChatPlainTextCell::willShowMessage(const MsgBasePtr& message)
{
    const auto content = std::dynamic_pointer_cast<MessageContentPlainText>(message->content);
    const QString text = shownText(content ? content->plainText : message->decodeText);
    m_contentLabel->setText(text);
    setMenuTypeMask(text.startsWith(kGroupFileNoticePrefix) ? 2 : kDefaultMenuMask);

    const QSizeF fitting = textSize(text);
    const QSizeF bubble = clampBubble(QSizeF(fitting.width() + 35, fitting.height() + 20));
    const bool own = message->isSendByMe;
    double left = own ? 15 : 20;
    if (bubble.width() <= kMinBubbleWidth)
        left = (45 - fitting.width()) / 2 + (own ? 0 : 5);
    const double top = bubble.height() <= kMinBubbleHeight ? (kMinBubbleHeight - fitting.height()) / 2 : 10;
    m_contentLabel->setFrame(QRectF(left, top, fitting.width(), fitting.height()));
    m_contentLabel->setTextColor(own ? QColor(Qt::white) : QColor(0x4b, 0x4b, 0x4b));

    UIView* bubbleView = chatContentView()->longPressView();
    bubbleView->setFrame(QRectF(bubbleView->frame().topLeft(), bubble));
}
