#pragma once

#include "weibo/model/WeiboCounts.h"

#include "uikit/UIView.h"

#include <functional>

class UIButton;
class UIImageView;
class UILabel;

// The header of the detail page's lists: three tabs with the forward, comment and praise
// counts and a marker under the current tab. The page makes a new header each time it reloads
// the lists, so the header keeps nothing but the marker's place. Main thread.
class WeiboSectionHeaderView : public UIView {
public:
    // The tab numbers the page and its views share.
    enum Tab : int { Forwards = 0, Comments = 1, Praises = 2 };
    static constexpr double kHeight = 49;

    // The header takes its own frame, (0, 0, 320, 49).
    explicit WeiboSectionHeaderView(const QRectF& frame = QRectF());

    void setDataWithWeiboTopic(const YbQXEntpWeiboV2SimpleMessage& topic, int currentDataType);

    void forwardButtonUpInsideAction();
    void commentButtonUpInsideAction();
    void praiseButtonUpInsideAction();

    std::function<void()> chooseForwardCategory;
    std::function<void()> chooseCommentCategory;
    std::function<void()> choosePraiseCategory;

    // Subviews of the header.
    UIButton* forwardButton() const { return m_forwardButton; }
    UIButton* commentButton() const { return m_commentButton; }
    UIButton* praiseButton() const { return m_praiseButton; }
    UILabel* forwardLabel() const { return m_forwardLabel; }
    UILabel* commentLabel() const { return m_commentLabel; }
    UILabel* praiseLabel() const { return m_praiseLabel; }
    UIImageView* tipView() const { return m_tipView; }

private:
    UIButton* addTab(double x, void (WeiboSectionHeaderView::*action)());
    UILabel* addCountLabel(UIButton* tab, double x, const QString& accessibleName);
    void moveTipTo(double x);

    UIImageView* m_bkgView = nullptr;
    UIButton* m_forwardButton = nullptr;
    UIButton* m_commentButton = nullptr;
    UIButton* m_praiseButton = nullptr;
    UILabel* m_forwardLabel = nullptr;
    UILabel* m_commentLabel = nullptr;
    UILabel* m_praiseLabel = nullptr;
    UIImageView* m_tipView = nullptr;
};
