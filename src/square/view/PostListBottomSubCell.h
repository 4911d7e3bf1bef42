#pragma once

#include "uikit/UIView.h"

#include <QString>

#include <functional>
#include <memory>

struct PostInfo;
class UIButton;

// The foot of a post card: praise and comment buttons with their counts, and in styles 1 and
// 2 a delete (the post's author) or manage (an administrator) button before them. Taps go to
// the blocks with the post id. Main thread.
class PostListBottomSubCell : public UIView {
public:
    enum Style : qint64 { Plain = 0, AuthorDelete = 1, AdminManage = 2 };

    explicit PostListBottomSubCell(const QRectF& frame, qint64 style = Plain);

    static qreal defaultHeight() { return 48; }

    qint64 style() const { return m_style; }
    // Lays the buttons out for the style: two halves in style 0, three thirds otherwise.
    void setStyle(qint64 style);

    // Shows the post's praise state and both counts.
    void drawCellWithPost(const std::shared_ptr<PostInfo>& post);
    // Shows the praised state and writes it into the post record.
    void changePraseImage(bool praised);
    // Shows the post record's comment count now.
    void changeCommentCount();

    // A count as the foot shows it: plain below 10,000, then in 万 and 亿 with one decimal cut
    // (never rounded) where it is not a whole number of them.
    static QString countConversion(quint64 count);

    const std::shared_ptr<PostInfo>& postInfo() const { return m_postInfo; }
    void setPostInfo(std::shared_ptr<PostInfo> post) { m_postInfo = std::move(post); }
    UIButton* praiseButton() const { return m_praiseButton; }
    UIButton* commentButton() const { return m_commentButton; }
    UIButton* manageButton() const { return m_manageButton; }

    // The post id and the state to reach.
    std::function<void(quint64 postId, bool praised)> praiseBlock;
    std::function<void(quint64 postId)> commentBlock;
    std::function<void(quint64 postId)> landloadMangeBlock;
    std::function<void(quint64 postId)> adminManageBlock;

    void onClickPraiseButton();
    void onClickCommentButton();
    void onClickActionButton();

private:
    std::shared_ptr<PostInfo> m_postInfo;
    UIButton* m_praiseButton = nullptr;  // owned as a subview
    UIButton* m_commentButton = nullptr; // owned as a subview
    UIButton* m_manageButton = nullptr;  // owned as a subview
    qint64 m_style = Plain;
};
