#pragma once

#include "richtext/STDocumentView.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QString>

#include <functional>
#include <memory>

struct Comment;
class CircleAvatarView;
class UIImageView;
class UILabel;

// One of the article's newest comments: avatar, name and relative time on one line, the text
// on a bubble below; links in the text are "网页链接" buttons. The handler keeps one of these
// off screen to measure rows, so measuring and drawing lay the text out alike. Main thread.
class NewsDetailCommentCell : public ZqBaseTableViewCell, public STDocumentViewDelegate {
public:
    static inline const QString kIdentifier = QStringLiteral("CommentCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    ~NewsDetailCommentCell() override;

    void initSubViews() override;
    // Lays the comment's text out (the document keeps its layout) and sizes the bubble; answers
    // the row's height, the text's + 56.
    double calculateHeightWithComment(const std::shared_ptr<Comment>& comment);
    void drawCellWithComment(const std::shared_ptr<Comment>& comment);

    UIView* viewForElement(const STElementPtr& element) override;

    const std::shared_ptr<Comment>& comment() const { return m_comment; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* timeLabel() const { return m_timeLabel; }
    UIImageView* contentImageView() const { return m_contentImageView; }
    STDocumentView* documentView() const { return m_documentView; }

    std::function<void(quint64 uid)> jumpToUserHome;
    std::function<void(const QString& linkText)> jumpToUrl;

private:
    void tapOnAvatarView();

    std::shared_ptr<Comment> m_comment;
    CircleAvatarView* m_avatarView = nullptr;  // owned by the content view
    UILabel* m_nameLabel = nullptr;            // owned by the content view
    UILabel* m_timeLabel = nullptr;            // owned by the content view
    UIImageView* m_contentImageView = nullptr; // owned by the content view
    STDocumentView* m_documentView = nullptr;  // owned by the bubble
};
