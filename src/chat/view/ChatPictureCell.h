#pragma once

#include "chat/view/detail/PictureContentCell.h"

#include <QSizeF>

#include <memory>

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
class ChatPictureCell : public chat_detail::PictureContentCell<MessageContentPicture> {
public:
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
    const std::weak_ptr<MessageContentPicture>& contentPicture() const { return m_content; }
    // Not owned: the handler that made the cell.
    void setPicDelegate(ChatPictureCellDelegate* delegate) { m_picDelegate = delegate; }

    void imageDidClick();

protected:
    void willShowMessage(const MsgBasePtr& message) override;

private:
    ChatPictureCellDelegate* m_picDelegate = nullptr; // not owned
};
