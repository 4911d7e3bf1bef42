#include "chat/view/ChatPictureCell.h"

#include "chat/view/ChatContentView.h"

#include "message/content/MessageContentMedia.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIImageView.h"

ChatPictureCell::ChatPictureCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
    , m_views(chatContentView()->longPressView(), [this] { imageDidClick(); })
{
    setMenuTypeMask(kDefaultMenuMask);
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
    const auto content = message ? std::dynamic_pointer_cast<MessageContentPicture>(message->content) : nullptr;
    if (!content)
        return 0;
    if (content->cellHeight() > 0 && !content->needRecalculateHeight())
        return content->cellHeight();
    const QImage picture = content->pictureImage();
    const double height = calculateImageSize(picture.deviceIndependentSize()).height() + kRowMargin;
    content->setCellHeight(height);
    content->setNeedRecalculateHeight(false);
    return height;
}

void ChatPictureCell::willShowMessage(const MsgBasePtr& message)
{
    const auto content = std::dynamic_pointer_cast<MessageContentPicture>(message->content);
    m_contentPicture = content;
    const QImage image = content ? content->image() : QImage();
    m_views.place(calculateImageSize(image.deviceIndependentSize()), message->isSendByMe);
    m_views.showImage(AnimatedImage::fromFrame(image));
    onChangeRotateStatus(content ? content->pictureDownloadStatus.value() : media_content::NotDownloaded);
    changeLongPressMenuMask(message->sendStatus());
}

void ChatPictureCell::imageDidClick()
{
    const std::shared_ptr<MessageContentPicture> content = m_contentPicture.lock();
    if (m_picDelegate && content && message())
        m_picDelegate->chatImageDidClick(content, message()->isSendByMe, webImageView());
}

void ChatPictureCell::addMessageObserver(const MsgBasePtr& message)
{
    MessageCell::addMessageObserver(message);
    const auto content = message ? std::dynamic_pointer_cast<MessageContentPicture>(message->content) : nullptr;
    if (!content)
        return;
    // The state changes on the loading queues; the spinner follows on the main queue, for the
    // message the cell shows by then.
    QPointer<ChatPictureCell> guard = this;
    const MessageContentPicture* observed = content.get();
    m_downloadObservation = content->pictureDownloadStatus.observe([guard, observed](const qint64& now, const qint64& before) {
        if (now == before)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, observed] {
            if (!guard)
                return;
            // The state as it is now, so hops that arrive out of order end in the right state.
            if (const auto shown = guard->m_contentPicture.lock(); shown && shown.get() == observed)
                guard->onChangeRotateStatus(shown->pictureDownloadStatus.value());
        });
    });
}

void ChatPictureCell::removeMessageObserver(const MsgBasePtr& message)
{
    MessageCell::removeMessageObserver(message);
    m_downloadObservation.reset();
}
