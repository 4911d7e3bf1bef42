#include "square/view/PostCommentSubCell.h"

#include "square/model/PostInfo.h"
#include "square/view/PostCommentSubView.h"

#include <algorithm>

namespace {

constexpr qreal kAreaTop = 12;
constexpr qreal kBetweenRows = 5;
constexpr qreal kAreaBottom = 10;

} // namespace

PostCommentSubCell::PostCommentSubCell(const QRectF& frame)
    : UIView(frame)
{
    setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    for (qsizetype i = 0; i < kRowCount; ++i) {
        auto* row = new PostCommentSubView(QRectF(0, kAreaTop, frame.width(), 0));
        addSubview(row);
        m_commentViewArray.append(row);
    }
}

void PostCommentSubCell::setJumpToUserHome(const std::function<void(quint64 uid)>& block)
{
    for (PostCommentSubView* row : std::as_const(m_commentViewArray))
        row->jumpToUserHome = block;
}

void PostCommentSubCell::setJumpToUrl(const std::function<void(const QString& linkText)>& block)
{
    for (PostCommentSubView* row : std::as_const(m_commentViewArray))
        row->jumpToUrl = block;
}

double PostCommentSubCell::calculateCellHeightWithCommentInfoArray(const QList<std::shared_ptr<CommentInfo>>& comments)
{
    qreal y = kAreaTop;
    for (qsizetype i = 0; i < m_commentViewArray.size(); ++i) {
        PostCommentSubView* row = m_commentViewArray[i];
        QRectF rect = row->frame();
        if (i < comments.size()) {
            if (i > 0)
                y += kBetweenRows;
            const double height = row->calculateCellHeightWithCommentInfo(comments[i]);
            row->setFrame(QRectF(rect.x(), y, rect.width(), height));
            row->setHidden(false);
            y += height;
        } else {
            rect.setHeight(0);
            row->setFrame(rect);
            row->setHidden(true);
        }
    }
    return comments.isEmpty() ? 0 : y + kAreaBottom;
}

void PostCommentSubCell::drawCellWithCommentInfoArray(const QList<std::shared_ptr<CommentInfo>>& comments)
{
    calculateCellHeightWithCommentInfoArray(comments);
    const qsizetype shown = std::min(comments.size(), m_commentViewArray.size());
    for (qsizetype i = 0; i < shown; ++i)
        m_commentViewArray[i]->drawCellWithCommentInfo(comments[i]);
}
