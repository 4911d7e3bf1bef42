#include "chat/view/ChatGifCell.h"

#include "chat/view/ChatContentView.h"
#include "chat/view/ChatPictureCell.h"

#include "message/content/MessageContentMedia.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/CALayer.h"
#include "uikit/UIImageView.h"

ChatGifCell::ChatGifCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
    , m_views(chatContentView()->longPressView(), [this] { imageDidClick(); })
{
    m_gifTagView = new UIImageView(UIImage::imageNamed(QStringLiteral("card_giftip.png")));
    m_gifTagView->layer()->setCornerRadius(10);
    m_gifTagView->setHidden(true);
    gifImageView()->addSubview(m_gifTagView);
    setMenuTypeMask(kDefaultMenuMask);
}

double ChatGifCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const auto content = message ? std::dynamic_pointer_cast<MessageContentGif>(message->content) : nullptr;
    if (!content)
        return 0;
    if (content->cellHeight() > 0 && !content->needRecalculateHeight())
        return content->cellHeight();
    const double height = ChatPictureCell::calculateImageSize(content->image().size()).height() + kRowMargin;
    content->setCellHeight(height);
    content->setNeedRecalculateHeight(false);
    return height;
}

void ChatGifCell::willShowMessage(const MsgBasePtr& message)
{
    const auto content = std::dynamic_pointer_cast<MessageContentGif>(message->content);
    m_contentGif = content;
    const AnimatedImage image = content ? content->image() : AnimatedImage();
    m_views.showImage(image);
    const QSizeF size = ChatPictureCell::calculateImageSize(image.size());
    m_views.place(size, message->isSendByMe);
    onChangeRotateStatus(content ? content->pictureDownloadStatus.value() : media_content::NotDownloaded);
    changeLongPressMenuMask(message->sendStatus());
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
    const std::shared_ptr<MessageContentGif> content = m_contentGif.lock();
    if (m_gifDelegate && content && message())
        m_gifDelegate->chatGifDidClick(content, message()->isSendByMe);
}

void ChatGifCell::addMessageObserver(const MsgBasePtr& message)
{
    MessageCell::addMessageObserver(message);
    const auto content = message ? std::dynamic_pointer_cast<MessageContentGif>(message->content) : nullptr;
    if (!content)
        return;
    QPointer<ChatGifCell> guard = this;
    const MessageContentGif* observed = content.get();
    m_downloadObservation = content->pictureDownloadStatus.observe([guard, observed](const qint64& now, const qint64& before) {
        if (now == before)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, observed] {
            if (!guard)
                return;
            if (const auto shown = guard->m_contentGif.lock(); shown && shown.get() == observed)
                guard->onChangeRotateStatus(shown->pictureDownloadStatus.value());
        });
    });
}

void ChatGifCell::removeMessageObserver(const MsgBasePtr& message)
{
    MessageCell::removeMessageObserver(message);
    m_downloadObservation.reset();
}
