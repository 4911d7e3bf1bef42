#include "chat/view/ChatGifCell.h"

#include "chat/view/ChatPictureCell.h"

#include "uikit/CALayer.h"
#include "uikit/UIImageView.h"

ChatGifCell::ChatGifCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : PictureContentCell(style, reuseIdentifier, [this] { imageDidClick(); })
{
    m_gifTagView = new UIImageView(UIImage::imageNamed(QStringLiteral("card_giftip.png")));
    m_gifTagView->layer()->setCornerRadius(10);
    m_gifTagView->setHidden(true);
    gifImageView()->addSubview(m_gifTagView);
}

double ChatGifCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = chat_detail::contentOf<MessageContentGif>(message);
    if (!content)
        return 0;
    return chat_detail::cachedCellHeight(
        *content, [&content] { return ChatPictureCell::calculateImageSize(content->image().size()).height() + kRowMargin; });
}

void ChatGifCell::willShowMessage(const MsgBasePtr& message)
{
    const std::shared_ptr<MessageContentGif> content = takeContent(message);
    const AnimatedImage image = content ? content->image() : AnimatedImage();
    m_views.showImage(image);
    const QSizeF size = ChatPictureCell::calculateImageSize(image.size());
    m_views.place(size, message->isSendByMe);
    showStates(message);
    const bool showTag = content && content->isShowGifTag();
    m_gifTagView->setHidden(!showTag);
    if (showTag) {
        // The badge sits in the picture's lower right corner.
        const QSizeF tag = m_gifTagView->image().size();
        m_gifTagView->setFrame(QRectF(QPointF(size.width() - tag.width(), size.height() - tag.height()), tag));
        gifImageView()->bringSubviewToFront(m_gifTagView);
    }
}

void ChatGifCell::imageDidClick()
{
    const std::shared_ptr<MessageContentGif> content = m_content.lock();
    if (m_gifDelegate && content && message())
        m_gifDelegate->chatGifDidClick(content, message()->isSendByMe);
}
