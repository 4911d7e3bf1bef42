#pragma once

#include "square/view/PostListBaseCell.h"

#include <functional>
#include <memory>

struct ScopeInfo;
class UIButton;

// A post card of the subscribed list: a tab above the card names the post's team (from the
// left edge) or community (5 points in); a tap on it hands the post's scope to
// `jumpToGroupBlock`. The card starts 20 points lower than a plain card's. Main thread.
class SubscribeCell : public PostListBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SubscribeTableViewCell");
    static constexpr qreal kTabTop = 12;
    static constexpr qreal kTabHeight = 20;

    using PostListBaseCell::PostListBaseCell;

    void initSubViews() override;
    void drawCellWithPostInfo(const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentInfo>>& comments,
                              bool isHotPost) override;

    UIButton* groupButton() const { return m_groupButton; }
    std::function<void(const std::shared_ptr<ScopeInfo>&)> jumpToGroupBlock;

    void groupButtonClick();

protected:
    // The card begins 3 points above the tab's bottom.
    qreal cardTop() const override { return kTabTop + kTabHeight - 3; }

private:
    UIButton* m_groupButton = nullptr; // owned by the content view
};
