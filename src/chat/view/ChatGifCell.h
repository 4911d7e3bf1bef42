#pragma once

#include "chat/view/detail/PictureContentCell.h"

#include <memory>

class UIImageView;

// Who hears a tap on a GIF bubble.
class ChatGifCellDelegate {
public:
    virtual ~ChatGifCellDelegate() = default;
    virtual void chatGifDidClick(const std::shared_ptr<MessageContentGif>& content, bool isSendByMe) = 0;
};

// One GIF in a rounded frame inside the bubble: it plays once its file is on the device, shows
// its first frame with the GIF badge when the file is too large to play (or empty), and the
// placeholder with a spinner while the file is fetched.
class ChatGifCell : public chat_detail::PictureContentCell<MessageContentGif> {
public:
    static constexpr double kRowMargin = 35;

    ChatGifCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // The size rule of pictures applied to the content's image, plus 35; cached in the content
    // until it asks to be measured again. 0 for any other record.
    static double cellHeightForMsg(const MsgBasePtr& message);

    UIImageView* gifImageView() const { return m_views.imageView(); }
    UIImageView* gifTagView() const { return m_gifTagView; }
    const std::weak_ptr<MessageContentGif>& contentGif() const { return m_content; }
    // Not owned: the handler that made the cell.
    void setGifDelegate(ChatGifCellDelegate* delegate) { m_gifDelegate = delegate; }

    void imageDidClick();

protected:
    void willShowMessage(const MsgBasePtr& message) override;

private:
    UIImageView* m_gifTagView = nullptr;      // owned by the picture view
    ChatGifCellDelegate* m_gifDelegate = nullptr; // not owned
};
