#pragma once

#include "uikit/UIView.h"

#include <functional>

class WeiboBottomButton;

// The detail page's bar at its bottom: forward, comment and praise, the praise button showing
// whether I praised the topic. The page disables the praise button while a praise request
// runs. Main thread.
class WeiboBottomView : public UIView {
public:
    static constexpr double kHeight = 44;

    explicit WeiboBottomView(const QRectF& frame);

    // The buttons' title colour. The application's colour theme lives above this module, so the
    // application hands it in at start-up; until then the bar uses the default theme's colour.
    static QColor titleColor();
    // None restores the default.
    static void setTitleColorSource(std::function<QColor()> source);

    void setPraised(bool praised);
    void setPraisedButtonState(bool enabled);

    void forwardButtonUpInsideAction();
    void commentButtonUpInsideAction();
    void praiseButtonUpInsideAction();

    std::function<void()> clickForwardButton;
    std::function<void()> clickCommentButton;
    std::function<void()> clickPraiseButton;

    // Subviews of the bar.
    WeiboBottomButton* forwardBtn() const { return m_forwardBtn; }
    WeiboBottomButton* commentBtn() const { return m_commentBtn; }
    WeiboBottomButton* praiseBtn() const { return m_praiseBtn; }

private:
    WeiboBottomButton* addButton(double x, const QString& title, void (WeiboBottomView::*action)());

    WeiboBottomButton* m_forwardBtn = nullptr;
    WeiboBottomButton* m_commentBtn = nullptr;
    WeiboBottomButton* m_praiseBtn = nullptr;
};
