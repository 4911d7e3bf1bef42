#include "square/view/PostListBaseCell.h"

#include "square/model/PostInfo.h"
#include "square/view/PostCommentSubCell.h"
#include "square/view/PostContentSubCell.h"
#include "square/view/PostGetMoreCommentSubCell.h"
#include "square/view/PostInfoSubCell.h"
#include "square/view/PostListBottomSubCell.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {

constexpr qreal kCardSide = 5;
constexpr qreal kSubCellX = 2;
constexpr int kCardCap = 3;

} // namespace

void PostListBaseCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const qreal width = contentView()->frame().width();
    const qreal height = contentView()->frame().height();

    m_cellBackImageView = new UIImageView(QRectF(kCardSide, cardTop(), width - 2 * kCardSide, height - cardTop()));
    m_cellBackImageView->setUserInteractionEnabled(true);
    m_cellBackImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_cellBackImageView->setImage(UIImage::imageNamed(QStringLiteral("square_cell_back.png"))
                                      .resizableImageWithCapInsets(UIEdgeInsets{kCardCap, kCardCap, kCardCap, kCardCap}));
    m_cellBackImageView->setBackgroundColor(Qt::white);
    contentView()->addSubview(m_cellBackImageView);

    const qreal subWidth = width - 14;
    const qreal below = PostInfoSubCell::getCellHeight() + kGapBelowAuthor;
    m_userInfoSubCell = new PostInfoSubCell(QRectF(kSubCellX, 0, subWidth, PostInfoSubCell::getCellHeight()));
    m_contentSubCell = new PostContentSubCell(QRectF(kSubCellX, below, subWidth, 0));
    m_commentSubCell = new PostCommentSubCell(QRectF(kSubCellX, below, subWidth, 0));
    m_getMoreSubCell = new PostGetMoreCommentSubCell(
        QRectF(kSubCellX, below, subWidth, PostGetMoreCommentSubCell::defaultHeight()));
    m_bottomSubCell = new PostListBottomSubCell(QRectF(kSubCellX, below, subWidth, PostListBottomSubCell::defaultHeight()));
    m_userInfoSubCell->setBackgroundColor(Qt::transparent);
    m_contentSubCell->setBackgroundColor(Qt::transparent);
    m_bottomSubCell->setBackgroundColor(Qt::transparent);
    for (UIView* view : {static_cast<UIView*>(m_userInfoSubCell), static_cast<UIView*>(m_contentSubCell),
                         static_cast<UIView*>(m_commentSubCell), static_cast<UIView*>(m_getMoreSubCell),
                         static_cast<UIView*>(m_bottomSubCell)})
        m_cellBackImageView->addSubview(view);
}

double PostListBaseCell::calculateCellHeightWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                                         const QList<std::shared_ptr<CommentInfo>>& comments)
{
    const double author = m_userInfoSubCell->frame().height();

    QRectF rect = m_contentSubCell->frame();
    const double content = m_contentSubCell->calculateCellHeightWithPostInfo(post);
    rect.setHeight(content);
    m_contentSubCell->setFrame(rect);

    rect = m_commentSubCell->frame();
    const double commentArea = m_commentSubCell->calculateCellHeightWithCommentInfoArray(comments);
    m_commentSubCell->setFrame(QRectF(rect.x(), m_contentSubCell->frame().bottom() + kGapAboveComments, rect.width(), commentArea));

    double more = 0;
    const bool showsMore = comments.size() >= PostCommentSubCell::kRowCount;
    m_getMoreSubCell->setHidden(!showsMore);
    if (showsMore) {
        rect = m_getMoreSubCell->frame();
        rect.moveTop(m_commentSubCell->frame().bottom());
        m_getMoreSubCell->setFrame(rect);
        more = PostGetMoreCommentSubCell::defaultHeight();
    }

    rect = m_bottomSubCell->frame();
    rect.moveTop(showsMore ? m_getMoreSubCell->frame().bottom() : m_commentSubCell->frame().bottom());
    m_bottomSubCell->setFrame(rect);
    m_bottomSubCell->setStyle(PostListBottomSubCell::Plain);

    return cardTop() + author + kGapBelowAuthor + content + kGapAboveComments + commentArea + more + rect.height();
}

void PostListBaseCell::setPostOnCard(const std::shared_ptr<PostInfo>& post,
                                     const QList<std::shared_ptr<CommentInfo>>& comments)
{
    m_postInfo = post;
    m_getMoreSubCell->postInfo = post;
    m_getMoreSubCell->comments = comments;
    m_bottomSubCell->setPostInfo(post);
}

void PostListBaseCell::drawSubCells(const std::shared_ptr<PostInfo>& post,
                                    const QList<std::shared_ptr<CommentInfo>>& comments, bool isHotPost)
{
    m_userInfoSubCell->drawCellWithPostInfo(post, isHotPost);
    m_contentSubCell->drawCellWithPostInfo(post);
    m_commentSubCell->drawCellWithCommentInfoArray(comments);
    m_bottomSubCell->drawCellWithPost(post);
}

void PostListBaseCell::drawCellWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                            const QList<std::shared_ptr<CommentInfo>>& comments, bool isHotPost)
{
    m_getMoreSubCell->setHidden(true);
    setPostOnCard(post, comments);
    calculateCellHeightWithPostInfo(post, comments);
    drawSubCells(post, comments, isHotPost);
}
