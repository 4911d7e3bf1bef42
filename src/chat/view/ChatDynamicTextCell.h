#pragma once

#include "chat/view/MessageCell.h"

#include "richtext/STDocumentView.h"

class MessageContentDynamic;
class MultiPicView;
class UIImageView;
class UILabel;

// The friend-news card: a title, the news text on a strip, and a detail area with the detail
// text (or its document with smileys), up to a grid of pictures and the time; drawn on the
// cell without avatar and bubble, with no menu and no actions.
class ChatDynamicTextCell : public MessageCell, public STDocumentViewDelegate {
public:
    ChatDynamicTextCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // The row height, cached in the content; a content marked for measuring is measured on
    // every request.
    static double cellHeightForMsg(const MsgBasePtr& message);
    static double calculateHeight(const MessageContentDynamic& content);
    // One picture record per URL, in order, 67 points square, the URL as small and big picture.
    static QVariantList imageUrlsToWeiboV2Images(const QStringList& urls);

    UIView* viewForElement(const STElementPtr& element) override;

    UILabel* titleLabel() const { return m_titleLabel; }
    UIImageView* contentBackgroundView() const { return m_contentBackgroundView; }
    UILabel* contentLabel() const { return m_contentLabel; }
    UIImageView* detailBackgroundView() const { return m_detailBackgroundView; }
    UILabel* detailLabel() const { return m_detailLabel; }
    MultiPicView* picView() const { return m_picView; }
    UILabel* timeLabel() const { return m_timeLabel; }
    STDocumentView* documentView() const { return m_documentView; }

protected:
    void willShowMessage(const MsgBasePtr& message) override;
    void didShowMessage(const MsgBasePtr& message) override;

private:
    void initSubViews();
    void clearSubView();

    UILabel* m_titleLabel = nullptr;              // owned by the content view, as the rest
    UIImageView* m_contentBackgroundView = nullptr;
    UILabel* m_contentLabel = nullptr;
    UIImageView* m_detailBackgroundView = nullptr;
    UILabel* m_detailLabel = nullptr;
    MultiPicView* m_picView = nullptr;
    UILabel* m_timeLabel = nullptr;
    STDocumentView* m_documentView = nullptr;
};
