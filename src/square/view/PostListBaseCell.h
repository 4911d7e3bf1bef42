#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QList>

#include <memory>

struct CommentInfo;
struct PostInfo;
class PostCommentSubCell;
class PostContentSubCell;
class PostGetMoreCommentSubCell;
class PostInfoSubCell;
class PostListBottomSubCell;
class UIImageView;

// The card of one post in a post list: author line, two-line body with its pictures, up to two
// comments, "查看更多回帖" when two or more comments are handed in, and the foot. Measuring and
// drawing share one layout pass, so a handler's measuring instance answers the height the
// drawn card has. Main thread.
class PostListBaseCell : public ZqBaseTableViewCell {
public:
    static constexpr qreal kCardTop = 9;
    static constexpr qreal kGapBelowAuthor = 11;
    static constexpr qreal kGapAboveComments = 5;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;

    // Lays the card out for the post and its comments and answers the row height:
    // 9 + author + 11 + body + 5 + comments + more-row + foot.
    virtual double calculateCellHeightWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                                   const QList<std::shared_ptr<CommentInfo>>& comments);
    virtual void drawCellWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                      const QList<std::shared_ptr<CommentInfo>>& comments, bool isHotPost);

    const std::shared_ptr<PostInfo>& postInfo() const { return m_postInfo; }
    UIImageView* cellBackImageView() const { return m_cellBackImageView; }
    PostInfoSubCell* userInfoSubCell() const { return m_userInfoSubCell; }
    PostContentSubCell* contentSubCell() const { return m_contentSubCell; }
    PostCommentSubCell* commentSubCell() const { return m_commentSubCell; }
    PostGetMoreCommentSubCell* getMoreSubCell() const { return m_getMoreSubCell; }
    PostListBottomSubCell* bottomSubCell() const { return m_bottomSubCell; }

protected:
    // The card's top within the cell; a subclass with a tab above the card moves it.
    virtual qreal cardTop() const { return kCardTop; }
    // Gives the post to the cell, its more-comments row and its foot.
    void setPostOnCard(const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentInfo>>& comments);
    // Draws the sub-cells after the layout.
    void drawSubCells(const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentInfo>>& comments,
                      bool isHotPost);

private:
    std::shared_ptr<PostInfo> m_postInfo;
    // The card and every sub-cell on it belong to the content view.
    UIImageView* m_cellBackImageView = nullptr;
    PostInfoSubCell* m_userInfoSubCell = nullptr;
    PostContentSubCell* m_contentSubCell = nullptr;
    PostCommentSubCell* m_commentSubCell = nullptr;
    PostGetMoreCommentSubCell* m_getMoreSubCell = nullptr;
    PostListBottomSubCell* m_bottomSubCell = nullptr;
};
