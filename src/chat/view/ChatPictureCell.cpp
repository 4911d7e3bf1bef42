#include "chat/view/ChatPictureCell.h"

#include "uikit/UIImageView.h"

ChatPictureCell::ChatPictureCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : PictureContentCell(style, reuseIdentifier, [this] { imageDidClick(); })
{
}

QSizeF ChatPictureCell::calculateImageSize(const QSizeF& size)
{
    double width = size.width();
    double height = size.height();
    if (width > kBoxSide || height > kBoxSide) {
        if (width / kBoxSide > height / kBoxSide) {
            height = height * kBoxSide / width;
            width = kBoxSide;
        } else {
            width = width * kBoxSide / height;
            height = kBoxSide;
        }
    }
    return QSizeF(std::max(width, kMinSide), std::max(height, kMinSide));
}

double ChatPictureCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = chat_detail::contentOf<MessageContentPicture>(message);
    if (!content)
        return 0;
    return chat_detail::cachedCellHeight(*content, [&content] {
        return calculateImageSize(content->pictureImage().deviceIndependentSize()).height() + kRowMargin;
    });
}

void ChatPictureCell::willShowMessage(const MsgBasePtr& message)
{
    const std::shared_ptr<MessageContentPicture> content = takeContent(message);
    const QImage image = content ? content->image() : QImage();
    m_views.place(calculateImageSize(image.deviceIndependentSize()), message->isSendByMe);
    m_views.showImage(AnimatedImage::fromFrame(image));
    showStates(message);
}

void ChatPictureCell::imageDidClick()
{
    const std::shared_ptr<MessageContentPicture> content = m_content.lock();
    if (m_picDelegate && content && message())
        m_picDelegate->chatImageDidClick(content, message()->isSendByMe, webImageView());
}
