#include "chat/view/ChatCatCell.h"

#include "chat/view/ChatContentView.h"
#include "chat/view/detail/PictureBubbleViews.h"

#include "message/content/MessageContentMedia.h"

#include "richtext/AnimatedImage.h"

#include "uikit/UIImageView.h"

#include "platform/Bundle.h"

ChatCatCell::ChatCatCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
{
    m_catImageView = new UIImageView(QRectF());
    chatContentView()->longPressView()->addSubview(m_catImageView);
    setMenuTypeMask(kDefaultMenuMask);
}

double ChatCatCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = message ? std::dynamic_pointer_cast<MessageContentCat>(message->content) : nullptr;
    if (!content)
        return 0;
    if (content->cellHeight() <= 0 || content->needRecalculateHeight()) {
        content->setCellHeight(kRowHeight);
        content->setNeedRecalculateHeight(false);
    }
    return content->cellHeight();
}

QString ChatCatCell::resourcePathForCatId(const QString& catId)
{
    bool isNumber = false;
    const qint64 number = catId.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return {};
    // The stickers sit with the other smiley files; the number alone makes the name, so a
    // peer's text cannot reach any other file.
    const QString name = QStringLiteral("smiley%1").arg(number);
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    const QString path = bundle.pathForResource(name, QStringLiteral("gif"), QStringLiteral("smiley"));
    return path.isEmpty() ? bundle.pathForResource(name, QStringLiteral("gif")) : path;
}

void ChatCatCell::willShowMessage(const MsgBasePtr& message)
{
    const auto content = std::dynamic_pointer_cast<MessageContentCat>(message->content);
    const QString path = content ? resourcePathForCatId(content->catId) : QString();
    const AnimatedImage sticker = path.isEmpty() ? AnimatedImage() : AnimatedImage::fromFile(path);
    chat_detail::showAnimatedImage(m_catImageView, sticker);
    m_catImageView->setFrame(QRectF(0, 0, kStickerSide, kStickerSide));
    m_catImageView->setCenter(QPointF(kPressSide / 2, kPressSide / 2));
    UIView* bubble = chatContentView()->longPressView();
    bubble->setFrame(QRectF(bubble->frame().topLeft(), QSizeF(kPressSide, kPressSide)));
}

void ChatCatCell::didShowMessage(const MsgBasePtr&)
{
    // The sticker stands on its own, also while a long press highlights it.
    chatContentView()->setContentBackgroundImage(UIImage());
    chatContentView()->setContentBackgroundHighlightImage(UIImage());
}
