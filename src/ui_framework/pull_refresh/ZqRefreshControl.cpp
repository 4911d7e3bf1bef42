#include "ui_framework/pull_refresh/ZqRefreshControl.h"

#include "ui_framework/pull_refresh/ZqCircleContentView.h"
#include "ui_framework/pull_refresh/ZqRefreshControlContainViewDelegate.h"
#include "ui_framework/pull_refresh/detail/RefreshInset.h"

#include "uikit/UIScrollView.h"

#include "platform/DispatchQueue.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kRefreshDefaultDisappearingSeconds = 0.3;
// The list opens over this long before the screen's action runs.
constexpr auto kRefreshOpeningTime = 200ms;
// The bottom inset goes back this much after a load-more ends, outside any animation.
constexpr auto kRefreshBottomResetDelay = 30ms;

} // namespace

ZqRefreshControl::ZqRefreshControl(double threshold, double height)
    : UIControl(QRectF())
    , m_threshold(threshold)
    , m_height(height)
{
    setOpaque(false);
    auto* circle = new ZqCircleContentView();
    circle->setContentSize(QSizeF(35, 35));
    circle->setContentMode(UIViewContentMode::Redraw);
    circle->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setContainView(circle);
}

ZqRefreshControl::~ZqRefreshControl() = default;

double ZqRefreshControl::disappearingTimeInterval()
{
    if (m_disappearingTimeInterval <= 0)
        m_disappearingTimeInterval = kRefreshDefaultDisappearingSeconds;
    return m_disappearingTimeInterval;
}

void ZqRefreshControl::setScrollView(UIScrollView* scrollView)
{
    m_scrollView = scrollView;
    updateObservation();
}

void ZqRefreshControl::setContainView(UIView* view)
{
    auto* contain = dynamic_cast<ZqRefreshControlContainViewDelegate*>(view);
    if (!contain) {
        delete view;
        return;
    }
    for (UIView* subview : subviews()) {
        if (dynamic_cast<ZqRefreshControlContainViewDelegate*>(subview))
            delete subview;
    }
    m_containView = view;
    m_contain = contain;
    addSubview(view);
    view->setFrame(bounds());
}

void ZqRefreshControl::layoutSubviews()
{
    UIControl::layoutSubviews();
    if (m_containView)
        m_containView->setFrame(bounds());
}

void ZqRefreshControl::didMoveToSuperview()
{
    UIControl::didMoveToSuperview();
    updateObservation();
}

// One observation per value while the control is a subview of its scroll view, none otherwise.
void ZqRefreshControl::updateObservation()
{
    m_observations.clear();
    if (!m_scrollView || superview() != m_scrollView)
        return;
    m_observations.push_back(m_scrollView->contentOffsetProperty().observe([this](const QPointF&, const QPointF&) {
        if (!ignoresChange())
            contentOffsetChanged();
    }));
    m_observations.push_back(
        m_scrollView->panStateProperty().observe([this](UIGestureRecognizerState state, UIGestureRecognizerState) {
            if (!ignoresChange())
                panStateChanged(state);
        }));
    m_observations.push_back(m_scrollView->contentSizeProperty().observe([this](const QSizeF&, const QSizeF&) {
        if (!ignoresChange())
            contentSizeChanged();
    }));
}

// At the top, scrolling inside the content; at the bottom, content shorter than the view.
bool ZqRefreshControl::ignoresChange() const
{
    if (m_position == PositionTop)
        return m_scrollView->contentOffset().y() + m_originalContentInsetY > 0;
    return m_scrollView->contentSize().height() < m_scrollView->frame().height();
}

void ZqRefreshControl::contentOffsetChanged()
{
    if (m_state == StateRefreshing)
        return;
    const double offsetY = m_scrollView->contentOffset().y();
    if (m_position == PositionTop) {
        m_trigged = m_scrollView->isDragging() && offsetY + m_originalContentInsetY < -m_threshold;
    } else {
        const double contentHeight = m_scrollView->contentSize().height();
        const double frameHeight = m_scrollView->frame().height();
        if (contentHeight <= frameHeight) {
            m_trigged = false;
            return;
        }
        m_trigged = m_scrollView->isDragging() && offsetY - (contentHeight - frameHeight) >= m_threshold;
    }
    setState(StateNormal);
}

void ZqRefreshControl::panStateChanged(UIGestureRecognizerState state)
{
    if (state != UIGestureRecognizerState::Ended || !m_trigged)
        return;
    if (m_contain && !m_contain->zq_refreshControlCanTriggered(this))
        return;
    triggerRefresh();
}

// The load-more control stays just below the content.
void ZqRefreshControl::contentSizeChanged()
{
    if (m_position != PositionBottom || superview() != m_scrollView)
        return;
    const QSizeF content = m_scrollView->contentSize();
    setFrame(QRectF(0, content.height(), content.width(), frame().height()));
}

void ZqRefreshControl::setState(State state)
{
    double distance = 0;
    if (m_scrollView && m_position == PositionTop) {
        distance = -(m_scrollView->contentOffset().y() + m_originalContentInsetY);
    } else if (m_scrollView && m_position == PositionBottom) {
        distance = m_scrollView->contentOffset().y()
                   - (m_scrollView->contentSize().height() - m_scrollView->frame().height());
    }
    distance = std::min(std::max(std::ceil(distance), 0.0), m_threshold);
    const double progress = m_threshold > 0 ? distance / m_threshold : 0;
    if (m_progressHandler)
        m_progressHandler(progress);
    if (m_contain)
        m_contain->zq_refreshControl(this, distance, progress);
    m_state = state;
}

void ZqRefreshControl::triggerRefresh()
{
    if (m_state == StateRefreshing)
        return;
    m_refreshing = true;
    if (m_contain)
        m_contain->zq_refreshControlWillTriggerRefresh(this);
    setState(StateRefreshing);
    openList();
    QPointer<ZqRefreshControl> guard(this);
    m_actionTimer.start(platform::DispatchQueue::main(), kRefreshOpeningTime, false, [guard] {
        if (guard && guard->m_actionHandler)
            guard->m_actionHandler(guard);
    });
}

// The opening runs as the scroll view's own motion: when a release triggers, the scroll view
// goes on to settle the finger's motion, which then comes to rest inside the new inset.
void ZqRefreshControl::openList()
{
    if (!m_scrollView)
        return;
    UIEdgeInsets insets = m_scrollView->contentInset();
    QPointF target = m_scrollView->contentOffset();
    if (m_position == PositionTop) {
        insets = UIEdgeInsets{m_height + m_originalContentInsetY, 0, 0, 0};
        target = QPointF(0, -insets.top);
    } else {
        insets.bottom = m_height;
        target.setY(target.y() + m_height);
    }
    m_scrollView->setContentInset(insets);
    target.setY(std::min(target.y(), m_scrollView->maximumContentOffset().y()));
    m_scrollView->setContentOffset(target, true);
}

void ZqRefreshControl::beginRefreshing()
{
    if (m_refreshing)
        return;
    triggerRefresh();
    sendActionsForControlEvents(UIControlEvent::ValueChanged);
}

void ZqRefreshControl::endRefreshing()
{
    if (m_state != StateRefreshing)
        return;
    m_trigged = false;
    m_refreshing = false;
    setState(StateNormal);
    if (m_contain)
        m_contain->zq_refreshControlWillFinishRefresh(this);
    closeList();
}

void ZqRefreshControl::closeList()
{
    m_actionTimer.stop();
    if (!m_scrollView)
        return;
    const UIEdgeInsets rest{m_originalContentInsetY, 0, 0, 0};
    if (m_position == PositionTop) {
        ui_framework::detail::closeRefreshInset(m_scrollView, rest, disappearingTimeInterval());
        return;
    }
    QPointer<UIScrollView> scrollView = m_scrollView;
    m_closeTimer.start(platform::DispatchQueue::main(), kRefreshBottomResetDelay, false, [scrollView, rest] {
        if (!scrollView)
            return;
        scrollView->setContentInset(rest);
        const QPointF offset = scrollView->contentOffset();
        scrollView->setContentOffset(QPointF(offset.x(), std::min(offset.y(), scrollView->maximumContentOffset().y())));
    });
}
