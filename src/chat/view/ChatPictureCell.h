#pragma once

#include "chat/view/MessageCell.h"
#include "chat/view/detail/PictureBubbleViews.h"

#include <QSizeF>

#include <memory>

class MessageContentPicture;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;

// Who hears a tap on a picture bubble.
class ChatPictureCellDelegate {
public:
    virtual ~ChatPictureCellDelegate() = default;
    virtual void chatImageDidClick(const std::shared_ptr<MessageContentPicture>& content, bool isSendByMe,
                                   UIImageView* view) = 0;
};

// One picture in a rounded frame inside the bubble, with a spinner while its file is fetched.
// The picture's size follows one rule for the row height (from the best picture on the
// device) and for the bubble (from the picture shown).
class ChatPictureCell : public MessageCell {
public:
    // Forward and delete.
    static constexpr quint64 kDefaultMenuMask = 48;
    static constexpr double kBoxSide = 120;
    static constexpr double kMinSide = 40;
    static constexpr double kRowMargin = 31;

    ChatPictureCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // A side above 120 scales the picture into a 120 by 120 box keeping its proportions (width
    // 120 when w / 120 > h / 120, else height 120); then each side is raised to 40 on its own.
    static QSizeF calculateImageSize(const QSizeF& size);
    // The picture's height by that rule, from the content's best picture, plus 31; cached in
    // the content until it asks to be measured again. 0 for any other record.
    static double cellHeightForMsg(const MsgBasePtr& message);

    UIImageView* webImageView() const { return m_views.imageView(); }
    UIButton* tabButton() const { return m_views.tabButton(); }
    UIActivityIndicatorView* sendStatusView() const { return m_views.sendStatusView(); }
    const std::weak_ptr<MessageContentPicture>& contentPicture() const { return m_contentPicture; }
    // Not owned: the handler that made the cell.
    void setPicDelegate(ChatPictureCellDelegate* delegate) { m_picDelegate = delegate; }

    void onChangeRotateStatus(qint64 status) { m_views.onChangeRotateStatus(status); }
    // The menu of a picture does not follow its send state.
    void changeLongPressMenuMask(qint32 /*sendStatus*/) {}
    void imageDidClick();

protected:
    void willShowMessage(const MsgBasePtr& message) override;
    void addMessageObserver(const MsgBasePtr& message) override;
    void removeMessageObserver(const MsgBasePtr& message) override;

private:
    chat_detail::PictureBubbleViews m_views;
    ChatPictureCellDelegate* m_picDelegate = nullptr; // not owned
    std::weak_ptr<MessageContentPicture> m_contentPicture;
    platform::ObserverToken m_downloadObservation;
};
