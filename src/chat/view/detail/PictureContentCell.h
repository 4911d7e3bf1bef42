#pragma once

#include "chat/view/ChatContentView.h"
#include "chat/view/MessageCell.h"
#include "chat/view/detail/MessageContentOf.h"
#include "chat/view/detail/PictureBubbleViews.h"

#include "message/content/MessageContentMedia.h"

#include <memory>

namespace chat_detail {

// The base of the rows that show one picture-like content (a picture, a GIF) in the picture
// bubble: the bubble's views, the content shown, and the spinner following the content's
// download state. `Content` has a `pictureDownloadStatus`.
template <class Content>
class PictureContentCell : public MessageCell {
public:
    // Forward and delete.
    static constexpr quint64 kDefaultMenuMask = 48;

    UIButton* tabButton() const { return m_views.tabButton(); }
    UIActivityIndicatorView* sendStatusView() const { return m_views.sendStatusView(); }

    void onChangeRotateStatus(qint64 status) { m_views.onChangeRotateStatus(status); }
    // The menu of a picture does not follow its send state.
    void changeLongPressMenuMask(qint32 /*sendStatus*/) {}

protected:
    // `tapped` runs on a tap of the picture.
    PictureContentCell(UITableViewCellStyle style, const QString& reuseIdentifier, std::function<void()> tapped)
        : MessageCell(style, reuseIdentifier)
        , m_views(chatContentView()->longPressView(), std::move(tapped))
    {
        setMenuTypeMask(kDefaultMenuMask);
    }

    // Takes the record's content as the one shown.
    std::shared_ptr<Content> takeContent(const MsgBasePtr& message)
    {
        const std::shared_ptr<Content> content = contentOf<Content>(message);
        m_content = content;
        return content;
    }
    // The spinner in the shown content's download state, the menu for the record's send state.
    void showStates(const MsgBasePtr& message)
    {
        const std::shared_ptr<Content> content = m_content.lock();
        onChangeRotateStatus(content ? content->pictureDownloadStatus.value() : media_content::NotDownloaded);
        changeLongPressMenuMask(message->sendStatus());
    }

    void addMessageObserver(const MsgBasePtr& message) override
    {
        MessageCell::addMessageObserver(message);
        const std::shared_ptr<Content> content = contentOf<Content>(message);
        if (!content)
            return;
        // The state changes on the loading queues; the spinner follows on the main queue, for the
        // content the cell shows by then, in the state it has then (so hops that arrive out of
        // order end in the right state).
        const Content* observed = content.get();
        const auto follow = followOnMainQueue(this);
        m_downloadObservation = content->pictureDownloadStatus.observe([follow, observed](const qint64& now, const qint64& before) {
            if (now == before)
                return;
            follow([observed](PictureContentCell& cell) {
                if (const auto shown = cell.m_content.lock(); shown && shown.get() == observed)
                    cell.onChangeRotateStatus(shown->pictureDownloadStatus.value());
            });
        });
    }
    void removeMessageObserver(const MsgBasePtr& message) override
    {
        MessageCell::removeMessageObserver(message);
        m_downloadObservation.reset();
    }

    PictureBubbleViews m_views;
    std::weak_ptr<Content> m_content;

private:
    platform::ObserverToken m_downloadObservation;
};

} // namespace chat_detail
