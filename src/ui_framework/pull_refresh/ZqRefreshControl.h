#pragma once

#include "uikit/UIControl.h"
#include "uikit/UIGestureRecognizer.h"

#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QPointer>

#include <functional>
#include <vector>

class UIScrollView;
class ZqRefreshControlContainViewDelegate;

// Pull-to-refresh (at the top) or pull-up load-more (at the bottom) on a scroll view. The
// control follows the scroll view's offset, content size and pan state while it is a subview
// of it; a release beyond `threshold` starts a refresh, which holds the list open with a
// `height`-point inset until the screen calls endRefreshing(). What it shows is up to a
// replaceable content view (containView) that fills it.
class ZqRefreshControl : public UIControl {
public:
    enum Position : qint64 { PositionTop = 0, PositionBottom = 1 };
    enum State : qint64 { StateNormal = 0, StateRefreshing = 1 };
    using ActionHandler = std::function<void(ZqRefreshControl* control)>;
    using ProgressHandler = std::function<void(double progress)>;

    // A control with a filling-circle content view.
    explicit ZqRefreshControl(double threshold = 50, double height = 50);
    ~ZqRefreshControl() override;

    double threshold() const { return m_threshold; }
    void setThreshold(double threshold) { m_threshold = threshold; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    Position position() const { return m_position; }
    void setPosition(Position position) { m_position = position; }
    State state() const { return m_state; }
    bool isRefreshing() const { return m_refreshing; }
    bool isTrigged() const { return m_trigged; }
    // The closing animation's length; 0 or less reads as 0.3 s.
    double disappearingTimeInterval();
    void setDisappearingTimeInterval(double seconds) { m_disappearingTimeInterval = seconds; }
    // The top inset the list keeps when no refresh shows.
    double originalContentInsetY() const { return m_originalContentInsetY; }
    void setOriginalContentInsetY(double inset) { m_originalContentInsetY = inset; }

    UIScrollView* scrollView() const { return m_scrollView; }
    // Not owned. The control observes it while it is the control's superview.
    void setScrollView(UIScrollView* scrollView);

    // The content view, owned as a subview and kept filling the control. A view that does not
    // adopt ZqRefreshControlContainViewDelegate is refused (and deleted).
    UIView* containView() const { return m_containView; }
    void setContainView(UIView* view);

    void setRefreshActionHandler(ActionHandler handler) { m_actionHandler = std::move(handler); }
    void setDraggedProgressHandler(ProgressHandler handler) { m_progressHandler = std::move(handler); }

    // Starts a refresh as a release would, then sends ValueChanged; nothing while refreshing.
    void beginRefreshing();
    // Ends a running refresh and closes the list; nothing when none runs.
    void endRefreshing();

    void layoutSubviews() override;

protected:
    void didMoveToSuperview() override;

private:
    void updateObservation();
    bool ignoresChange() const;
    void contentOffsetChanged();
    void panStateChanged(UIGestureRecognizerState state);
    void contentSizeChanged();
    void setState(State state);
    void triggerRefresh();
    void openList();
    void closeList();

    double m_threshold;
    double m_height;
    Position m_position = PositionTop;
    State m_state = StateNormal;
    bool m_refreshing = false;
    bool m_trigged = false;
    double m_disappearingTimeInterval = 0;
    double m_originalContentInsetY = 0;
    QPointer<UIScrollView> m_scrollView;
    UIView* m_containView = nullptr;                      // owned as a subview
    ZqRefreshControlContainViewDelegate* m_contain = nullptr; // the same object
    ActionHandler m_actionHandler;
    ProgressHandler m_progressHandler;
    std::vector<platform::ObserverToken> m_observations;
    platform::Timer m_actionTimer; // the action, once the list has opened
    platform::Timer m_closeTimer;  // the bottom inset's late reset
};
