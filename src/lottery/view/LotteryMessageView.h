#pragma once

#include "uikit/UIView.h"

#include <QPointer>

#include <cstdint>

class UIButton;
class UIImageView;
class UILabel;
class UIViewController;

// A full-screen prompt over a screen's view that offers to draw now or later. The screen that
// shows it adds it over its own view and sets itself as farhterDelegate; "draw now" pushes a
// new draw screen from that screen. Either button removes the overlay, which then deletes
// itself. Main thread.
class LotteryMessageView : public UIView {
public:
    // The overlay with an empty message in a box 160 points high.
    LotteryMessageView();
    // The overlay telling the count of draws, in a box 190 points high with the buttons lower.
    static LotteryMessageView* initWithLotteryCount(std::int64_t count);

    // Pushes a new draw screen from farhterDelegate when it is set, then removes the overlay.
    void doLottery();
    // Removes the overlay.
    void doBack();

    UIViewController* farhterDelegate() const { return m_farhterDelegate; }
    void setFarhterDelegate(UIViewController* controller) { m_farhterDelegate = controller; }

    UIImageView* viewShow() const { return m_viewShow; }
    UILabel* lblTitle() const { return m_lblTitle; }
    UILabel* lblMeg() const { return m_lblMeg; }
    UIButton* btnLeft() const { return m_btnLeft; }
    UIButton* btnRight() const { return m_btnRight; }

private:
    void close();

    QPointer<UIViewController> m_farhterDelegate; // not owned
    UIImageView* m_viewShow = nullptr;            // owned by this view, like every element below
    UILabel* m_lblTitle = nullptr;
    UILabel* m_lblMeg = nullptr;
    UIButton* m_btnLeft = nullptr;
    UIButton* m_btnRight = nullptr;
};
