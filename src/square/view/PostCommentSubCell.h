#pragma once

#include "uikit/UIView.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct CommentInfo;
class PostCommentSubView;

// The comment area of a post card: the first two of the comments handed in, one under the
// other on a light grey ground. Its blocks are handed to both rows. Main thread.
class PostCommentSubCell : public UIView {
public:
    static constexpr qsizetype kRowCount = 2;

    explicit PostCommentSubCell(const QRectF& frame);

    // Lays the rows out and answers the area's height: 0 without comments, else the rows with
    // 12 points above, 5 between and 10 below.
    double calculateCellHeightWithCommentInfoArray(const QList<std::shared_ptr<CommentInfo>>& comments);
    void drawCellWithCommentInfoArray(const QList<std::shared_ptr<CommentInfo>>& comments);

    const QList<PostCommentSubView*>& commentViewArray() const { return m_commentViewArray; }

    // A card's comment reports no tap of its own: list screens open the reply input through
    // their reply flow, so the rows have no comment block.
    void setJumpToUserHome(const std::function<void(quint64 uid)>& block);
    void setJumpToUrl(const std::function<void(const QString& linkText)>& block);

private:
    QList<PostCommentSubView*> m_commentViewArray; // subviews of this view
};
