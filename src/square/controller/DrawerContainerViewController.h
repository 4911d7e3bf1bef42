#pragma once

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIViewController.h"

#include <QPointer>

class DrawerContainerViewController;
class UITapGestureRecognizer;

// What a screen placed in a drawer container hears of it: the moments the right-hand menu
// starts and ends opening or closing, and a weak reference to the container (none once the
// container has gone).
class DrawerContainerChild {
public:
    virtual ~DrawerContainerChild() = default;

    virtual void drawerWillOpen() {}
    virtual void drawerDidOpen() {}
    virtual void drawerWillClose() {}
    virtual void drawerDidClose() {}

    DrawerContainerViewController* drawer() const { return m_drawer; }
    void setDrawer(DrawerContainerViewController* drawer) { m_drawer = drawer; }

private:
    QPointer<DrawerContainerViewController> m_drawer;
};

// A centre screen with a menu screen that slides in from the right: the centre moves left to
// uncover the menu, leaving a strip of itself in view. Opened and closed by code, by a swipe
// (left opens, right closes) or by a tap on the centre's strip while open. The menu's view is
// in the container only while the menu is open or moving, so the menu hears will-appear each
// time it opens. Both screens that are `DrawerContainerChild`ren get the four callbacks, the
// centre's first, and the weak reference. Slides run on the shared clock. Main thread.
class DrawerContainerViewController : public UIViewController, public UIGestureRecognizerDelegate {
public:
    static constexpr double kSlideSeconds = 0.25;
    // How much of the centre stays in view while the menu is open.
    static constexpr double kCenterStripWidth = 60;

    // Takes both screens as children.
    DrawerContainerViewController(UIViewController* centerViewController, UIViewController* rightDrawerViewController);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Each does nothing when the menu is already open (closed) or on its way there.
    void openRightDrawer(bool animated);
    void closeDrawer(bool animated);

    bool isOpen() const { return m_state == State::Open; }
    bool isClosed() const { return m_state == State::Closed; }
    UIViewController* centerViewController() const { return m_center; }
    UIViewController* rightDrawerViewController() const { return m_right; }
    // The container's width less the centre's strip.
    double rightDrawerWidth();

    // The back key closes the menu while it is open or on its way (else what the screens have
    // open), and otherwise leaves as the centre's back button does.
    bool closeForBackKey() override;
    UIControl* backControl() const override;

    // The closing tap takes touches only while the menu is open, so it never takes the centre's.
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;

private:
    enum class State { Closed, Opening, Open, Closing };

    void slide(bool open, bool animated);
    void tellChildren(void (DrawerContainerChild::*callback)());
    void placeViews();
    void handleTap(UIGestureRecognizer* recognizer);

    UIViewController* m_center = nullptr; // child
    UIViewController* m_right = nullptr;  // child
    State m_state = State::Closed;
    UITapGestureRecognizer* m_closeTap = nullptr; // owned by the view
};
