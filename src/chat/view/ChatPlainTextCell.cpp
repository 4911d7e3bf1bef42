#include "chat/view/ChatPlainTextCell.h"

#include "message/content/MessageContentText.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"

namespace {

QSizeF wrappedTextSize(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return NSStringSizeWithFont(shown, UIFont::systemFontOfSize(14), QSizeF(ChatPlainTextCell::kTextWidth, -1),
                                NSLineBreakMode::ByCharWrapping);
}

} // namespace

QSizeF ChatPlainTextCell::clampBubble(const QSizeF& size)
{
    return QSizeF(std::clamp(size.width(), kMinBubbleWidth, kMaxBubbleWidth), std::max(size.height(), kMinBubbleHeight));
}

QSizeF ChatPlainTextCell::bubbleSizeForText(const QString& text)
{
    const QSizeF fitting = wrappedTextSize(text);
    return clampBubble(QSizeF(std::ceil(fitting.width()) + 35, std::ceil(fitting.height()) + 20));
}

double ChatPlainTextCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = message ? std::dynamic_pointer_cast<MessageContentPlainText>(message->content) : nullptr;
    if (!content)
        return 0;
    if (content->cellHeight() > 0 && !content->needRecalculateHeight())
        return content->cellHeight();
    const double height = bubbleSizeForText(content->plainText).height() + kRowMargin;
    content->setCellHeight(height);
    content->setNeedRecalculateHeight(false);
    return height;
}
