#include "uikit/UIScrollView.h"

#include "uikit/UIScrollViewTracking.h"

#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIPinchGestureRecognizer.h"
#include "uikit/detail/Animator.h"
#include "uikit/detail/ScrollPhysics.h"

#include "platform/DispatchQueue.h"

#include <algorithm>
#include <cmath>

namespace {

// Every change of a scroll view's tracking flag is told to the process-wide tracking state.
void setTracking(bool& flag, bool tracking)
{
    if (flag == tracking)
        return;
    flag = tracking;
    uikit_tracking::scrollViewTrackingChanged(tracking);
}

constexpr std::chrono::milliseconds kScrollFrame{16};
constexpr double kScrollAnimationDuration = 0.3;
// A release faster than this (points per second) turns the page; slower rounds to the nearest.
constexpr qreal kPageFlickVelocity = 300;
// A release slower than this only settles back inside the edges.
constexpr qreal kMinimumFlickVelocity = 20;
constexpr qreal kIndicatorThickness = 2.5;
constexpr qreal kIndicatorMargin = 1;
constexpr qreal kIndicatorMinimumLength = 7;
constexpr std::chrono::milliseconds kIndicatorLinger{500};

qreal easeOut(qreal t)
{
    const qreal u = 1 - std::clamp<qreal>(t, 0, 1);
    return 1 - u * u * u;
}

// The offset rounded to the device's pixels.
QPointF alignedToPixels(const QPointF& offset, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    return QPointF(std::round(offset.x() * ratio) / ratio, std::round(offset.y() * ratio) / ratio);
}

} // namespace

UIScrollView::UIScrollView(const QRectF& frame) : UIView(frame)
{
    setClipsToBounds(true);
    m_pan = new UIPanGestureRecognizer([this](UIGestureRecognizer* g) { handlePan(static_cast<UIPanGestureRecognizer*>(g)); });
    addGestureRecognizer(m_pan);
    m_pinch = new UIPinchGestureRecognizer([this](UIGestureRecognizer* g) { handlePinch(static_cast<UIPinchGestureRecognizer*>(g)); });
    addGestureRecognizer(m_pinch);
}

UIScrollView::~UIScrollView()
{
    setTracking(m_tracking, false);
}

// MARK: offset and size

void UIScrollView::setContentOffset(const QPointF& offset)
{
    if (offset == contentOffset())
        return;
    setBounds(QRectF(offset, bounds().size()));
    m_observedOffset.setValue(offset);
    contentOffsetDidChange();
    updateIndicators();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

void UIScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    if (!animated) {
        // A jump ends a running motion, whose indicators then fade as at its end; a deceleration's
        // delegate hears that it ended: a carousel that jumps back to its real page restarts its
        // paging on that news.
        const Motion stopped = m_motion;
        stopScrolling();
        setContentOffset(offset);
        if (stopped != Motion::None)
            hideIndicatorsLater();
        if (stopped == Motion::Decelerating && m_delegate)
            m_delegate->scrollViewDidEndDecelerating(this);
        return;
    }
    animateTo(offset, m_zoomScale, [this] {
        if (m_delegate)
            m_delegate->scrollViewDidEndScrollingAnimation(this);
    });
}

void UIScrollView::setContentSize(const QSizeF& size)
{
    if (size == m_contentSize.value())
        return;
    m_contentSize.setValue(size);
    updateIndicators();
    followEdges();
}

void UIScrollView::setContentInset(const UIEdgeInsets& insets)
{
    const bool moved = insets != m_contentInset;
    m_contentInset = insets;
    updateIndicators();
    if (moved)
        followEdges();
}

void UIScrollView::setScrollIndicatorInsets(const UIEdgeInsets& insets)
{
    m_indicatorInsets = insets;
    updateIndicators();
}

QPointF UIScrollView::minimumContentOffset() const
{
    return QPointF(-m_contentInset.left, -m_contentInset.top);
}

QPointF UIScrollView::maximumContentOffset() const
{
    const QSizeF size = contentSize();
    const QPointF least = minimumContentOffset();
    return QPointF(std::max(least.x(), size.width() + m_contentInset.right - bounds().width()),
                   std::max(least.y(), size.height() + m_contentInset.bottom - bounds().height()));
}

QPointF UIScrollView::restingOffset(const QPointF& offset) const
{
    const QPointF least = minimumContentOffset(), most = maximumContentOffset();
    return QPointF(std::clamp(offset.x(), least.x(), most.x()), std::clamp(offset.y(), least.y(), most.y()));
}

void UIScrollView::scrollRectToVisible(const QRectF& rect, bool animated)
{
    const QRectF visible = bounds();
    QPointF offset = contentOffset();
    auto axis = [](qreal start, qreal length, qreal visibleStart, qreal visibleLength) {
        if (start < visibleStart || length > visibleLength)
            return start;
        if (start + length > visibleStart + visibleLength)
            return start + length - visibleLength;
        return visibleStart;
    };
    offset.setX(axis(rect.x(), rect.width(), visible.x(), visible.width()));
    offset.setY(axis(rect.y(), rect.height(), visible.y(), visible.height()));
    setContentOffset(restingOffset(offset), animated);
}

bool UIScrollView::canScrollVertically() const
{
    return m_scrollEnabled &&
           (m_alwaysBounceVertical || contentSize().height() + m_contentInset.top + m_contentInset.bottom > bounds().height());
}

bool UIScrollView::canScrollHorizontally() const
{
    return m_scrollEnabled &&
           (m_alwaysBounceHorizontal || contentSize().width() + m_contentInset.left + m_contentInset.right > bounds().width());
}

void UIScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    m_pan->setEnabled(enabled);
}

void UIScrollView::setDecelerationRate(UIScrollViewDecelerationRate rate)
{
    m_decelerationRate = std::clamp<qreal>(rate, 0.5, 0.9999);
}

// MARK: dragging

bool UIScrollView::gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer)
{
    if (recognizer == m_pan) {
        // A drag along an axis that cannot scroll is left to others (a row's swipe, an outer
        // scroll view).
        const QPointF t = m_pan->translationInView(this);
        return std::abs(t.y()) >= std::abs(t.x()) ? canScrollVertically() : canScrollHorizontally();
    }
    if (recognizer == m_pinch)
        return zoomingView() && m_maximumZoomScale > m_minimumZoomScale;
    return UIView::gestureRecognizerShouldBegin(recognizer);
}

void UIScrollView::touchesBegan(const QList<UITouch*>&, UIEvent*)
{
    // A finger on moving content stops it where it is; that touch selects nothing. A wheel's
    // drag ends first, so the finger's drag starts afresh.
    if (m_wheelBurst)
        endWheelBurst();
    m_touchStoppedScrolling = m_motion != Motion::None;
    stopScrolling();
    setTracking(m_tracking, true);
}

void UIScrollView::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    setTracking(m_tracking, false);
}

void UIScrollView::touchesCancelled(const QList<UITouch*>&, UIEvent*)
{
    setTracking(m_tracking, false);
}

void UIScrollView::handlePan(UIPanGestureRecognizer* pan)
{
    const UIGestureRecognizerState state = pan->state();
    m_panState.setValue(state);
    switch (state) {
    case UIGestureRecognizerState::Began:
        // The finger travelled a few points before the pan began: start from here, no jump.
        pan->setTranslation(QPointF(), this);
        beginDrag();
        break;
    case UIGestureRecognizerState::Changed:
        dragTo(pan->translationInView(this));
        break;
    case UIGestureRecognizerState::Ended:
        endDrag(pan->velocityInView(this));
        break;
    case UIGestureRecognizerState::Cancelled:
        endDrag(QPointF());
        break;
    default:
        break;
    }
}

void UIScrollView::beginDrag()
{
    stopScrolling();
    setTracking(m_tracking, true);
    m_dragging = true;
    m_dragStartOffset = contentOffset();
    showIndicators();
    if (m_delegate)
        m_delegate->scrollViewWillBeginDragging(this);
}

void UIScrollView::dragTo(const QPointF& translation)
{
    const QPointF wanted = m_dragStartOffset - translation;
    const QPointF least = minimumContentOffset(), most = maximumContentOffset();
    auto follow = [this](qreal value, qreal low, qreal high, qreal dimension, bool scrolls, qreal current) {
        if (!scrolls)
            return current;
        if (value < low)
            return m_bounces ? low + detail::rubberBandDistance(value - low, dimension) : low;
        if (value > high)
            return m_bounces ? high + detail::rubberBandDistance(value - high, dimension) : high;
        return value;
    };
    const QPointF current = contentOffset();
    setContentOffset(QPointF(follow(wanted.x(), least.x(), most.x(), bounds().width(), canScrollHorizontally(), current.x()),
                             follow(wanted.y(), least.y(), most.y(), bounds().height(), canScrollVertically(), current.y())));
}

QPointF UIScrollView::projectedOffset(const QPointF& velocity) const
{
    const QPointF offset = contentOffset();
    return QPointF(offset.x() + detail::projectedDistance(velocity.x(), m_decelerationRate),
                   offset.y() + detail::projectedDistance(velocity.y(), m_decelerationRate));
}

QPointF UIScrollView::pagingTarget(const QPointF& velocity) const
{
    auto axis = [](qreal offset, qreal startOffset, qreal pageSize, qreal content, qreal speed) {
        if (pageSize <= 0)
            return offset;
        const qreal page = offset / pageSize;
        qreal target = std::round(page);
        if (speed > kPageFlickVelocity)
            target = std::floor(page) + 1;
        else if (speed < -kPageFlickVelocity)
            target = std::ceil(page) - 1;
        // One page at most from where the drag began, and never past the last page.
        const qreal startPage = std::round(startOffset / pageSize);
        const qreal lastPage = std::max<qreal>(0, std::ceil(content / pageSize - 0.001) - 1);
        target = std::clamp(target, std::max<qreal>(0, startPage - 1), std::min(lastPage, startPage + 1));
        return target * pageSize;
    };
    const QPointF offset = contentOffset();
    return restingOffset(QPointF(axis(offset.x(), m_dragStartOffset.x(), bounds().width(), contentSize().width(), velocity.x()),
                                 axis(offset.y(), m_dragStartOffset.y(), bounds().height(), contentSize().height(), velocity.y())));
}

void UIScrollView::endDrag(const QPointF& fingerVelocity)
{
    m_dragging = false;
    setTracking(m_tracking, false);
    // The content moves against the finger's direction of travel.
    QPointF velocity(canScrollHorizontally() ? -fingerVelocity.x() : 0, canScrollVertically() ? -fingerVelocity.y() : 0);
    if (std::hypot(velocity.x(), velocity.y()) < kMinimumFlickVelocity)
        velocity = QPointF();
    const QPointF projected = m_pagingEnabled ? pagingTarget(velocity) : projectedOffset(velocity);
    const QPointF resting = restingOffset(projected);
    QPointF target = resting;
    if (m_delegate)
        m_delegate->scrollViewWillEndDragging(this, velocity / 1000.0, &target);
    // Past an edge the content runs on and springs back, unless the delegate chose the place.
    const QPointF motionTarget = target == resting && m_bounces ? projected : restingOffset(target);
    const QPointF offset = contentOffset();
    const bool decelerate = std::abs(motionTarget.x() - offset.x()) >= 0.5 || std::abs(motionTarget.y() - offset.y()) >= 0.5 ||
                            restingOffset(offset) != offset;
    if (m_delegate)
        m_delegate->scrollViewDidEndDragging(this, decelerate);
    if (!decelerate) {
        hideIndicatorsLater();
        return;
    }
    if (m_delegate)
        m_delegate->scrollViewWillBeginDecelerating(this);
    startDeceleration(motionTarget, velocity);
}

void UIScrollView::startDeceleration(const QPointF& target, const QPointF&)
{
    const qreal decay = detail::decayConstant(m_pagingEnabled ? UIScrollViewDecelerationRateFast : m_decelerationRate);
    const QPointF from = contentOffset(), least = minimumContentOffset(), most = maximumContentOffset();
    m_decelerationX = std::make_shared<detail::ScrollAxisMotion>(from.x(), target.x(), least.x(), most.x(), decay);
    m_decelerationY = std::make_shared<detail::ScrollAxisMotion>(from.y(), target.y(), least.y(), most.y(), decay);
    m_motion = Motion::Decelerating;
    runMotion(
        [this](double elapsed) {
            const std::shared_ptr<detail::ScrollAxisMotion> x = m_decelerationX, y = m_decelerationY;
            setContentOffset(QPointF(x->positionAt(elapsed), y->positionAt(elapsed)));
            // The delegate may have moved the edges as it heard of the step: the motion that
            // follows them is the one that has to finish.
            return !m_decelerationX || (m_decelerationX->isFinished() && m_decelerationY->isFinished());
        },
        [this] {
            if (m_delegate)
                m_delegate->scrollViewDidEndDecelerating(this);
        });
}

// Insets and content sizes change under a running release (a pull-to-refresh closes its inset
// when its answer comes, often while the release that opened it still springs back): the motion
// must come to rest between the edges of the moment, or the content would stay pulled past an
// edge, where the wheel cannot move it. It goes on from its present place and speed.
void UIScrollView::followEdges()
{
    if (m_motion != Motion::Decelerating || !m_decelerationX || !m_decelerationY)
        return;
    const QPointF least = minimumContentOffset(), most = maximumContentOffset();
    m_decelerationX = std::make_shared<detail::ScrollAxisMotion>(m_decelerationX->withEdges(least.x(), most.x()));
    m_decelerationY = std::make_shared<detail::ScrollAxisMotion>(m_decelerationY->withEdges(least.y(), most.y()));
    m_motionStart = detail::Animator::now();
}

// MARK: motion on the clock

void UIScrollView::animateTo(const QPointF& offset, qreal zoomScale, std::function<void()> finished)
{
    stopScrolling();
    const QPointF from = contentOffset();
    const qreal fromScale = m_zoomScale;
    m_motion = Motion::Animating;
    showIndicators();
    runMotion(
        [this, from, offset, fromScale, zoomScale](double elapsed) {
            const qreal t = easeOut(elapsed / kScrollAnimationDuration);
            const QPointF at = from + (offset - from) * t;
            const bool done = elapsed >= kScrollAnimationDuration;
            if (zoomScale != fromScale)
                applyZoom(fromScale + (zoomScale - fromScale) * t, at);
            else
                // The steps between land on whole pixels, as the platform's do: content at a
                // fraction of a pixel would be drawn again at every step, its composited
                // pictures taken again, where a whole-pixel step only moves what was drawn.
                setContentOffset(done ? offset : alignedToPixels(at, devicePixelRatioF()));
            return done;
        },
        std::move(finished));
}

void UIScrollView::runMotion(std::function<bool(double elapsed)> step, std::function<void()> finished)
{
    m_motionStep = std::move(step);
    m_motionFinished = std::move(finished);
    m_motionStart = detail::Animator::now();
    const quint64 motion = ++m_motionCount;
    m_motionTimer.start(platform::DispatchQueue::main(), kScrollFrame, true, [this, motion] {
        // A step reports the offset, and the delegate may stop this motion or start another from
        // there (a carousel jumping back to its real page): the step runs from a copy, and only
        // a motion still running ends.
        const std::function<bool(double)> step = m_motionStep;
        if (step && step(detail::Animator::now() - m_motionStart) && motion == m_motionCount && m_motionStep)
            finishMotion();
    });
}

void UIScrollView::finishMotion()
{
    std::function<void()> finished = std::move(m_motionFinished);
    stopScrolling();
    hideIndicatorsLater();
    if (finished)
        finished();
}

void UIScrollView::stopScrolling()
{
    m_motionTimer.stop();
    m_motion = Motion::None;
    m_motionStep = nullptr;
    m_motionFinished = nullptr;
    m_decelerationX.reset();
    m_decelerationY.reset();
}

// MARK: scroll to top

bool UIScrollView::scrollToTop()
{
    if (!m_scrollsToTop || (m_delegate && !m_delegate->scrollViewShouldScrollToTop(this)))
        return false;
    animateTo(QPointF(contentOffset().x(), minimumContentOffset().y()), m_zoomScale, [this] {
        if (m_delegate)
            m_delegate->scrollViewDidScrollToTop(this);
    });
    return true;
}

UIScrollView* UIScrollView::scrollToTopTarget(UIView* window)
{
    UIScrollView* found = nullptr;
    int count = 0;
    std::function<void(UIView*)> visit = [&](UIView* view) {
        if (view->isHidden())
            return;
        if (auto* scroll = dynamic_cast<UIScrollView*>(view); scroll && scroll->scrollsToTop()) {
            found = scroll;
            ++count;
        }
        for (UIView* child : view->subviews())
            visit(child);
    };
    if (window)
        visit(window);
    return count == 1 ? found : nullptr;
}

// MARK: zooming

UIView* UIScrollView::zoomingView() const
{
    return m_delegate ? m_delegate->viewForZoomingInScrollView(const_cast<UIScrollView*>(this)) : nullptr;
}

qreal UIScrollView::clampedZoom(qreal scale) const
{
    return std::clamp(scale, m_minimumZoomScale, std::max(m_minimumZoomScale, m_maximumZoomScale));
}

void UIScrollView::setMinimumZoomScale(qreal scale)
{
    m_minimumZoomScale = std::max<qreal>(scale, 0.01);
}

void UIScrollView::setMaximumZoomScale(qreal scale)
{
    m_maximumZoomScale = std::max<qreal>(scale, 0.01);
}

void UIScrollView::applyZoom(qreal scale, const QPointF& offset)
{
    UIView* view = zoomingView();
    if (!view)
        return;
    m_zoomScale = scale;
    const QSizeF size = view->bounds().size();
    view->setTransform(QTransform::fromScale(scale, scale));
    view->setCenter(QPointF(size.width() * scale / 2, size.height() * scale / 2));
    setContentSize(size * scale);
    setContentOffset(restingOffset(offset));
    if (m_delegate)
        m_delegate->scrollViewDidZoom(this);
}

void UIScrollView::setZoomScale(qreal scale, bool animated)
{
    UIView* view = zoomingView();
    if (!view)
        return;
    scale = clampedZoom(scale);
    // Keep the point at the middle of the bounds where it is.
    const QPointF half(bounds().width() / 2, bounds().height() / 2);
    const QPointF middle = (contentOffset() + half) / m_zoomScale;
    const QPointF offset = middle * scale - half;
    if (!animated) {
        stopScrolling();
        applyZoom(scale, offset);
        return;
    }
    animateTo(offset, scale, [this, view] {
        if (m_delegate)
            m_delegate->scrollViewDidEndZooming(this, view, m_zoomScale);
    });
}

void UIScrollView::zoomToRect(const QRectF& rect, bool animated)
{
    UIView* view = zoomingView();
    if (!view || rect.width() <= 0 || rect.height() <= 0)
        return;
    const qreal scale = clampedZoom(std::min(bounds().width() / rect.width(), bounds().height() / rect.height()));
    const QSizeF scaledContent = view->bounds().size() * scale;
    const QPointF centred = rect.center() * scale - QPointF(bounds().width() / 2, bounds().height() / 2);
    const QPointF least = minimumContentOffset();
    const QPointF most(std::max(least.x(), scaledContent.width() + m_contentInset.right - bounds().width()),
                       std::max(least.y(), scaledContent.height() + m_contentInset.bottom - bounds().height()));
    const QPointF offset(std::clamp(centred.x(), least.x(), most.x()), std::clamp(centred.y(), least.y(), most.y()));
    if (!animated) {
        stopScrolling();
        applyZoom(scale, offset);
        return;
    }
    animateTo(offset, scale, [this, view] {
        if (m_delegate)
            m_delegate->scrollViewDidEndZooming(this, view, m_zoomScale);
    });
}

void UIScrollView::handlePinch(UIPinchGestureRecognizer* pinch)
{
    UIView* view = zoomingView();
    if (!view)
        return;
    switch (pinch->state()) {
    case UIGestureRecognizerState::Began:
        stopScrolling();
        m_zooming = true;
        m_pinchStartScale = m_zoomScale;
        // The zooming view's own (unscaled) point under the fingers stays under them.
        m_pinchAnchor = pinch->locationInView(view);
        if (m_delegate)
            m_delegate->scrollViewWillBeginZooming(this, view);
        break;
    case UIGestureRecognizerState::Changed: {
        const qreal scale = clampedZoom(m_pinchStartScale * pinch->scale());
        const QPointF inViewport = pinch->locationInView(this) - contentOffset();
        applyZoom(scale, m_pinchAnchor * scale - inViewport);
        break;
    }
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled:
        m_zooming = false;
        if (m_delegate)
            m_delegate->scrollViewDidEndZooming(this, view, m_zoomScale);
        break;
    default:
        break;
    }
}

// MARK: indicators

void UIScrollView::addContentSubview(UIView* view, qsizetype index)
{
    qsizetype below = subviews().size();
    for (UIView* indicator : {m_verticalIndicator, m_horizontalIndicator}) {
        if (indicator)
            below = std::min(below, subviews().indexOf(indicator));
    }
    insertSubview(view, index < 0 ? below : std::min(index, below));
}

void UIScrollView::showIndicators()
{
    const QColor color = m_indicatorStyle == UIScrollViewIndicatorStyle::White ? QColor(255, 255, 255, 128) : QColor(0, 0, 0, 90);
    auto make = [&](UIView*& indicator, bool wanted) {
        if (!wanted) {
            if (indicator)
                indicator->setHidden(true);
            return;
        }
        if (!indicator) {
            indicator = new UIView;
            indicator->setUserInteractionEnabled(false);
            indicator->layer()->setCornerRadius(kIndicatorThickness / 2);
            addSubview(indicator);
        }
        indicator->setBackgroundColor(color);
        indicator->setHidden(false);
        indicator->setAlpha(1);
        bringSubviewToFront(indicator);
    };
    const bool vertical = m_showsVertical && contentSize().height() + m_contentInset.top + m_contentInset.bottom > bounds().height();
    const bool horizontal = m_showsHorizontal && contentSize().width() + m_contentInset.left + m_contentInset.right > bounds().width();
    make(m_verticalIndicator, vertical);
    make(m_horizontalIndicator, horizontal);
    m_indicatorTimer.stop();
    updateIndicators();
}

void UIScrollView::hideIndicatorsLater()
{
    m_indicatorTimer.start(platform::DispatchQueue::main(), kIndicatorLinger, false, [this] {
        UIView::animate(0.2, [this] {
            for (UIView* indicator : {m_verticalIndicator, m_horizontalIndicator}) {
                if (indicator)
                    indicator->setAlpha(0);
            }
        });
    });
}

void UIScrollView::flashScrollIndicators()
{
    showIndicators();
    hideIndicatorsLater();
}

void UIScrollView::updateIndicators()
{
    const QRectF b = bounds();
    const QPointF least = minimumContentOffset(), most = maximumContentOffset();
    // Length in proportion to the part shown, shorter while pulled past an edge; position along
    // the track in proportion to the offset.
    auto place = [](qreal trackStart, qreal trackLength, qreal visible, qreal content, qreal offset, qreal low, qreal high) {
        qreal length = content > 0 ? trackLength * std::min<qreal>(1, visible / content) : trackLength;
        const qreal over = offset < low ? low - offset : (offset > high ? offset - high : 0);
        length = std::max(kIndicatorMinimumLength, length - over);
        const qreal progress = high > low ? std::clamp((offset - low) / (high - low), 0.0, 1.0) : 0;
        return std::pair(trackStart + progress * (trackLength - length), length);
    };
    const UIEdgeInsets& in = m_indicatorInsets;
    if (m_verticalIndicator && !m_verticalIndicator->isHidden()) {
        const qreal track = b.height() - in.top - in.bottom - 2 * kIndicatorMargin;
        const auto [start, length] = place(in.top + kIndicatorMargin, track, b.height(),
                                           contentSize().height() + m_contentInset.top + m_contentInset.bottom, b.y(),
                                           least.y(), most.y());
        m_verticalIndicator->setFrame(QRectF(b.right() - in.right - kIndicatorMargin - kIndicatorThickness, b.y() + start,
                                             kIndicatorThickness, length));
    }
    if (m_horizontalIndicator && !m_horizontalIndicator->isHidden()) {
        const qreal track = b.width() - in.left - in.right - 2 * kIndicatorMargin;
        const auto [start, length] = place(in.left + kIndicatorMargin, track, b.width(),
                                           contentSize().width() + m_contentInset.left + m_contentInset.right, b.x(),
                                           least.x(), most.x());
        m_horizontalIndicator->setFrame(QRectF(b.x() + start, b.bottom() - in.bottom - kIndicatorMargin - kIndicatorThickness,
                                               length, kIndicatorThickness));
    }
}

void UIScrollView::layoutSubviews()
{
    updateIndicators();
}
