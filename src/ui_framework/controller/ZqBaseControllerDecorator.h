#pragma once

#include <QPointer>

#include <memory>

class UIButton;
class UIScrollView;
class UIViewController;

// One link of a screen's decorator chain: it receives the screen's build steps, appearance,
// scroll, header-button and list-loading events and, in the base, passes each on to the next
// link unchanged. A subclass serves the events it cares about and calls the base version to
// keep the chain going. The screen owns the head, each link owns the next, and every link
// refers back to the screen weakly, so screen and chain go together.
class ZqBaseControllerDecorator {
public:
    ZqBaseControllerDecorator(UIViewController* controller, std::unique_ptr<ZqBaseControllerDecorator> nextDecorator);
    virtual ~ZqBaseControllerDecorator();

    // Life cycle.
    virtual void viewDidLoad();
    virtual void viewWillAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewDidDisappear(bool animated);
    virtual void didReceiveMemoryWarning();
    // Build steps.
    virtual void initData();
    virtual void initNavigationHeader();
    virtual void initContentView();
    virtual void initServiceData();
    // List loading: reload from the first page, load the next page.
    virtual void loadData();
    virtual void loadMoreData();
    // Scroll and header events.
    virtual void scrollViewWillBeginDragging(UIScrollView* scrollView);
    virtual void leftHeaderButtonClick(UIButton* button);
    virtual void scrollViewDidScroll(UIScrollView* scrollView);
    virtual void scrollViewDidEndDecelerating(UIScrollView* scrollView);
    virtual void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate);
    virtual void scrollViewDidScrollToTop(UIScrollView* scrollView);
    virtual void rightHeaderButtonClick(UIButton* button);

    // The screen, or none once it has gone.
    UIViewController* controller() const { return m_controller; }
    void setController(UIViewController* controller) { m_controller = controller; }
    ZqBaseControllerDecorator* nextDecorator() const { return m_next.get(); }
    void setNextDecorator(std::unique_ptr<ZqBaseControllerDecorator> next) { m_next = std::move(next); }

private:
    QPointer<UIViewController> m_controller; // not owned: the screen owns this chain
    std::unique_ptr<ZqBaseControllerDecorator> m_next;
};
