#pragma once

#include "richtext/STDocumentView.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/NSIndexPath.h"

#include <QString>

#include <functional>
#include <memory>

struct CommentInfo;
class CircleAvatarView;
class UIImageView;
class UILabel;

// One comment on the comment page: the section title and a rule on the first row, then the
// avatar, name and relative time, and the text on a bubble; links in the text are "网页链接"
// buttons. Heights come from the same layout the drawing uses. Main thread.
class NewsCommentCell : public ZqBaseTableViewCell, public STDocumentViewDelegate {
public:
    static inline const QString kIdentifier = QStringLiteral("NewsCommentCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    ~NewsCommentCell() override;

    // The row's height: the first row 67 and the others 52 above the text's height.
    static double cellHeightForCommentCell(const std::shared_ptr<CommentInfo>& commentInfo, const NSIndexPath& indexPath);

    void initSubViews() override;
    void drawCellWithData(const std::shared_ptr<CommentInfo>& commentInfo, const NSIndexPath& indexPath);

    UIView* viewForElement(const STElementPtr& element) override;
    void onFaceImageClick();

    const std::shared_ptr<CommentInfo>& commentInfo() const { return m_commentInfo; }
    CircleAvatarView* avatarImageView() const { return m_avatarImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* timeLabel() const { return m_timeLabel; }
    UILabel* commentLabel() const { return m_commentLabel; }
    UIView* lineView() const { return m_lineView; }
    UIImageView* commentBackgroudView() const { return m_commentBackgroudView; }
    STDocumentView* documentView() const { return m_documentView; }

    std::function<void(quint64 uid)> jumpToUserHome;
    std::function<void(const QString& linkText)> jumpToUrl;

private:
    void drawHeader(bool firstRow);
    void drawPersonInfo(double top);
    void drawContentPart(double top);

    std::shared_ptr<CommentInfo> m_commentInfo;
    CircleAvatarView* m_avatarImageView = nullptr;   // owned by the content view
    UILabel* m_nameLabel = nullptr;                  // owned by the content view
    UILabel* m_timeLabel = nullptr;                  // owned by the content view
    UILabel* m_commentLabel = nullptr;               // owned by the content view
    UIView* m_lineView = nullptr;                    // owned by the content view
    UIImageView* m_commentBackgroudView = nullptr;   // owned by the content view
    STDocumentView* m_documentView = nullptr;        // owned by the bubble
};
