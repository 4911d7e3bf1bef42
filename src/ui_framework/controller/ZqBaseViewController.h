#pragma once

#include "ui_framework/controller/ZqBaseControllerDecorator.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"

#include <QPointer>

#include <memory>
#include <utility>

// The base of the application's screens. It fixes the order in which a screen builds itself
// and hands those steps to a chain of decorators assembled from outside:
//
//   create()      -> init() -> initData()
//   view loading  -> initContentView(), initNavigationHeader(), decorator viewDidLoad,
//                    background RGB 236,236,236, initServiceData()
//
// The build steps, viewDidAppear, viewWillDisappear, viewDidDisappear and the five scroll
// events reach the head decorator after the screen's own work; viewWillAppear, memory
// warnings and the two header-button events do not (a subclass that wants a decorator to see
// them sends them itself). The header's left button closes the screen (pop or dismiss).
class ZqBaseViewController : public UIViewController, public ZqCommonNavigationHeaderDelegate {
public:
    // Makes a screen and runs its init(); construct screens through this, since a constructor
    // cannot reach a subclass's initData().
    template<typename T, typename... Args>
    static T* create(Args&&... args)
    {
        auto* controller = new T(std::forward<Args>(args)...);
        controller->init();
        return controller;
    }

    ZqBaseViewController();
    ~ZqBaseViewController() override;

    // Runs initData(); subclasses that override it call the base version.
    virtual void init();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didMoveToParentViewController(UIViewController* parent) override;

    // The scroll events of the screen's scroll views (a table screen is its table's delegate).
    virtual void scrollViewWillBeginDragging(UIScrollView* scrollView);
    virtual void scrollViewDidScroll(UIScrollView* scrollView);
    virtual void scrollViewDidEndDecelerating(UIScrollView* scrollView);
    virtual void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate);
    virtual void scrollViewDidScrollToTop(UIScrollView* scrollView);

    // The build steps; the base versions pass each to the head decorator.
    virtual void initData();
    virtual void initNavigationHeader();
    virtual void initContentView();
    virtual void initServiceData();
    // The hook for letting go of what the screen holds when it closes: runs when the screen
    // leaves its container, and when it is dismissed while presenting another.
    virtual void removeObjectsBeforeClose() {}
    // The swipe back (SwipeUpInteractiveTransition) sends this just before a completed swipe
    // takes the screen away; a screen that holds requests or observers lets them go here.
    virtual void prepareDismissViewController() {}

    // Pops the screen, or dismisses it when it is the root of its stack or has none.
    void leftHeaderButtonClick(UIButton* button) override;
    // The header's left button, the way back, while it shows: the back key presses it.
    UIControl* backControl() const override;
    void rightHeaderButtonClick(UIButton*) override {}

    // The header, made on first read as the topmost subview of the view: from the
    // application's header factory when one is installed, else a ZqBaseNavigationHeader.
    ZqCommonNavigationHeader* navigationHeader();
    // Keeps `header` (not added to the view); one not in a view is deleted with the screen.
    void setNavigationHeader(ZqCommonNavigationHeader* header);

    ZqBaseControllerDecorator* decoratorController() const { return m_decorator.get(); }
    void setDecoratorController(std::unique_ptr<ZqBaseControllerDecorator> decorator);

private:
    void releaseDetachedHeader();

    ZqCommonNavigationHeader* m_header = nullptr;
    QPointer<UIView> m_headerView; // the header as a view: owned by the screen's view once added
    std::unique_ptr<ZqBaseControllerDecorator> m_decorator;
};
