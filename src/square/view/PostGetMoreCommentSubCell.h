#pragma once

#include "uikit/UIView.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct CommentInfo;
struct PostInfo;
class UIButton;
class UIImageView;
class UILabel;

// The row "查看更多回帖" under a card's comments; a tap hands the post and its comments to
// `jumpToMoreCommentBlock`. Main thread.
class PostGetMoreCommentSubCell : public UIView {
public:
    static inline const QString kTitle = QStringLiteral("查看更多回帖");

    explicit PostGetMoreCommentSubCell(const QRectF& frame);

    static qreal defaultHeight() { return 40; }

    std::shared_ptr<PostInfo> postInfo;
    QList<std::shared_ptr<CommentInfo>> comments;
    std::function<void(const std::shared_ptr<PostInfo>&, const QList<std::shared_ptr<CommentInfo>>&)> jumpToMoreCommentBlock;

    // Does nothing until a post is drawn or without a block.
    void buttonClicked();

    UIButton* clickButton() const { return m_clickButton; }
    UILabel* getMoreLabel() const { return m_getMoreLabel; }
    UIImageView* getMoreImageView() const { return m_getMoreImageView; }

private:
    UIButton* m_clickButton = nullptr;       // owned as a subview
    UILabel* m_getMoreLabel = nullptr;       // owned as a subview
    UIImageView* m_getMoreImageView = nullptr; // owned as a subview
};
