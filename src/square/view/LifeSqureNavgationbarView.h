#pragma once

#include "ui_framework/view/ZqBaseView.h"

class CustomSegmentControl;
class UIButton;
class UIImageView;

// What the square's title bar tells about its two buttons.
class LifeSquareTitlebarButtonClickDelegate {
public:
    virtual ~LifeSquareTitlebarButtonClickDelegate() = default;
    virtual void onMyTeamBtnClick() = 0;
    virtual void onMessageBoxBtnClick() = 0;
};

// The square tab's title bar: the switch between the home page and the subscribed posts with its
// underline, then the buttons to the user's communities and teams and to the message boxes (the
// container puts the unread badge on the latter).
class LifeSqureNavgationbarView : public ZqBaseView {
public:
    static constexpr double kSegmentWidth = 216;
    static constexpr double kBarHeight = 44;

    using ZqBaseView::ZqBaseView;

    void initSubViews() override;

    CustomSegmentControl* segmentControl() const { return m_segmentControl; }
    UIImageView* thumbImageView() const { return m_thumbImageView; }
    UIButton* myTeamButton() const { return m_myTeamButton; }
    UIButton* messageBoxButton() const { return m_messageBoxButton; }
    LifeSquareTitlebarButtonClickDelegate* delegate() const { return m_delegate; }
    void setDelegate(LifeSquareTitlebarButtonClickDelegate* delegate) { m_delegate = delegate; } // not owned

    void myTeamBtnClick();
    void messageBoxBtnClick();

private:
    UIImageView* m_titleBarBgView = nullptr;          // owned as a subview
    CustomSegmentControl* m_segmentControl = nullptr; // owned as a subview
    UIImageView* m_thumbImageView = nullptr;          // owned by the segment control
    UIButton* m_myTeamButton = nullptr;               // owned as a subview
    UIButton* m_messageBoxButton = nullptr;           // owned as a subview
    LifeSquareTitlebarButtonClickDelegate* m_delegate = nullptr;
};
