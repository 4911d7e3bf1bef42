#pragma once

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIView.h"
#include "uikit/detail/Wheel.h"

#include "platform/ObservableProperty.h"
#include "platform/Timer.h"

#include <algorithm>
#include <functional>
#include <memory>

class UIPanGestureRecognizer;
class UIPinchGestureRecognizer;
class UIScrollView;

namespace detail {
class ScrollAxisMotion;
}

// How fast a released scroll slows down: the share of its velocity kept per millisecond.
using UIScrollViewDecelerationRate = qreal;
inline constexpr UIScrollViewDecelerationRate UIScrollViewDecelerationRateNormal = 0.998;
inline constexpr UIScrollViewDecelerationRate UIScrollViewDecelerationRateFast = 0.99;

enum class UIScrollViewIndicatorStyle { Default, Black, White };

// What a scroll view tells about its scrolling and zooming. Every method is optional.
//
// The order for a drag: willBeginDragging, didScroll (per move), willEndDragging,
// didEndDragging(decelerate), then when decelerating willBeginDecelerating, didScroll (per
// frame) and didEndDecelerating. An animated setContentOffset or scrollRectToVisible ends with
// didEndScrollingAnimation.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView*) {}
    virtual void scrollViewWillBeginDragging(UIScrollView*) {}
    // `velocity` in points per millisecond; the delegate may move where the scroll comes to rest.
    virtual void scrollViewWillEndDragging(UIScrollView*, const QPointF& /*velocity*/, QPointF* /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(UIScrollView*, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(UIScrollView*) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView*) {}
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView*) {}
    virtual bool scrollViewShouldScrollToTop(UIScrollView*) { return true; }
    virtual void scrollViewDidScrollToTop(UIScrollView*) {}
    // The subview that zooms; none (the default) disables zooming.
    virtual UIView* viewForZoomingInScrollView(UIScrollView*) { return nullptr; }
    virtual void scrollViewWillBeginZooming(UIScrollView*, UIView* /*view*/) {}
    virtual void scrollViewDidZoom(UIScrollView*) {}
    virtual void scrollViewDidEndZooming(UIScrollView*, UIView* /*view*/, qreal /*scale*/) {}
};

// A view whose bounds origin (the content offset) moves over content larger than itself: by
// a finger with kinetic deceleration, rubber-banding at the edges and optional paging, or
// by code, animated or not; and that zooms one subview by a pinch or by zoomToRect().
//
// Motion after the finger lifts runs on the shared clock, one step per frame, so tests move
// it with the virtual clock. The content offset, content size and the pan's state are
// observable for controls that follow them (pull-to-refresh).
class UIScrollView : public UIView {
public:
    explicit UIScrollView(const QRectF& frame = QRectF());
    ~UIScrollView() override;

    UIScrollViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UIScrollViewDelegate* delegate) { m_delegate = delegate; }

    QPointF contentOffset() const { return bounds().topLeft(); }
    void setContentOffset(const QPointF& offset);
    // Animated: eases to the offset over 0.3 s, then didEndScrollingAnimation.
    void setContentOffset(const QPointF& offset, bool animated);
    QSizeF contentSize() const { return m_contentSize.value(); }
    void setContentSize(const QSizeF& size);
    UIEdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(const UIEdgeInsets& insets);
    UIEdgeInsets scrollIndicatorInsets() const { return m_indicatorInsets; }
    void setScrollIndicatorInsets(const UIEdgeInsets& insets);
    // Scrolls the least distance that shows the rectangle (content coordinates).
    void scrollRectToVisible(const QRectF& rect, bool animated);

    // The offsets the content may rest at: from -inset to the content's far edge plus its inset.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool bounces) { m_alwaysBounceVertical = bounces; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool bounces) { m_alwaysBounceHorizontal = bounces; }
    UIScrollViewDecelerationRate decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(UIScrollViewDecelerationRate rate);
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool scrolls) { m_scrollsToTop = scrolls; }
    // Scrolls to the top as a tap on the status bar does: asks the delegate, animates, then
    // reports didScrollToTop. Answers whether it scrolled.
    bool scrollToTop();

    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVertical = shows; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontal = shows; }
    UIScrollViewIndicatorStyle indicatorStyle() const { return m_indicatorStyle; }
    void setIndicatorStyle(UIScrollViewIndicatorStyle style) { m_indicatorStyle = style; }
    // Shows the indicators for a moment.
    void flashScrollIndicators();

    // State of the finger and the motion.
    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_motion == Motion::Decelerating; }
    bool isZooming() const { return m_zooming; }
    bool isZoomBouncing() const { return false; }

    UIPanGestureRecognizer* panGestureRecognizer() const { return m_pan; }
    UIPinchGestureRecognizer* pinchGestureRecognizer() const { return m_pinch; }

    // Zooming scales the delegate's viewForZoomingInScrollView by its transform, keeps it at the
    // content's origin and makes the content size its scaled size.
    qreal zoomScale() const { return m_zoomScale; }
    void setZoomScale(qreal scale, bool animated = false);
    qreal minimumZoomScale() const { return m_minimumZoomScale; }
    void setMinimumZoomScale(qreal scale);
    qreal maximumZoomScale() const { return m_maximumZoomScale; }
    void setMaximumZoomScale(qreal scale);
    bool bouncesZoom() const { return m_bouncesZoom; }
    void setBouncesZoom(bool bounces) { m_bouncesZoom = bounces; }
    // Zooms so that `rect` (in the zooming view's coordinates) fills the bounds, centred.
    void zoomToRect(const QRectF& rect, bool animated);

    // Observable values, for views that follow the scrolling.
    const platform::ObservableProperty<QPointF>& contentOffsetProperty() const { return m_observedOffset; }
    const platform::ObservableProperty<QSizeF>& contentSizeProperty() const { return m_contentSize; }
    const platform::ObservableProperty<UIGestureRecognizerState>& panStateProperty() const { return m_panState; }
    platform::ObservableProperty<QPointF>& contentOffsetProperty() { return m_observedOffset; }
    platform::ObservableProperty<QSizeF>& contentSizeProperty() { return m_contentSize; }
    platform::ObservableProperty<UIGestureRecognizerState>& panStateProperty() { return m_panState; }

    // The scroll view in `window` that a tap on the status bar scrolls: the one visible scroll
    // view with scrollsToTop set (none when several have it, as on the platform).
    static UIScrollView* scrollToTopTarget(UIView* window);

    // The desktop's mouse wheel and touchpad move the content as a whole, wherever the pointer
    // is, along the axes the view scrolls. A burst of turns acts as one short drag that never
    // passes an edge: willBeginDragging at its first turn, didScroll at each, and the drag's end
    // once the wheel has rested a moment; a paging view turns one page per burst, as a flick
    // would.
    // A column of equal rows to choose from (a list or wheel that picks one row) gives the rows'
    // height: a notch then moves the content one row, a partial notch nothing until the next
    // turns complete it. 0, the default: a notch moves the desktop's lines.
    void setWheelRowHeight(qreal height) { m_wheelRowHeight = std::max<qreal>(0, height); }
    qreal wheelRowHeight() const { return m_wheelRowHeight; }
    bool canScrollByWheel(const QPointF& at, const QPointF& delta) const override;
    void scrollByWheel(const QPointF& at, const QPointF& delta) override;
    // An upright wheel turn over a view that scrolls upright is its own even at its end.
    bool ownsUprightWheel() const override { return canScrollVertically(); }
    bool isWheelScrolling() const override { return m_wheelBurst; }

    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;
    void layoutSubviews() override;
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event) override;

protected:
    // Called after every change of the content offset, before the delegate hears of it; a
    // table places its rows here.
    virtual void contentOffsetDidChange() {}
    // Inserts a content subview below the scroll indicators.
    void addContentSubview(UIView* view, qsizetype index = -1);
    bool canScrollVertically() const;
    bool canScrollHorizontally() const;
    // Stops any deceleration or animation where it is (no delegate calls).
    void stopScrolling();
    // Whether the present touch came down on moving content (and so only stopped it).
    bool touchStoppedScrolling() const { return m_touchStoppedScrolling; }

private:
    enum class Motion { None, Decelerating, Animating };

    void handlePan(UIPanGestureRecognizer* pan);
    void beginDrag();
    void dragTo(const QPointF& translation);
    void endDrag(const QPointF& velocityPerSecond);
    QPointF restingOffset(const QPointF& offset) const;
    QPointF pagingTarget(const QPointF& velocityPerSecond) const;
    QPointF projectedOffset(const QPointF& velocityPerSecond) const;
    void startDeceleration(const QPointF& target, const QPointF& velocityPerSecond);
    // A running deceleration goes on from where it is between the edges as they are now.
    void followEdges();
    void animateTo(const QPointF& offset, qreal zoomScale, std::function<void()> finished);
    void runMotion(std::function<bool(double elapsed)> step, std::function<void()> finished);
    void finishMotion();

    QPointF wheelOffsetDelta(const QPointF& delta) const;
    void endWheelBurst();

    void handlePinch(UIPinchGestureRecognizer* pinch);
    UIView* zoomingView() const;
    void applyZoom(qreal scale, const QPointF& offset);
    qreal clampedZoom(qreal scale) const;

    void showIndicators();
    void hideIndicatorsLater();
    void updateIndicators();

    UIScrollViewDelegate* m_delegate = nullptr;
    platform::ObservableProperty<QSizeF> m_contentSize;
    platform::ObservableProperty<QPointF> m_observedOffset;
    platform::ObservableProperty<UIGestureRecognizerState> m_panState{UIGestureRecognizerState::Possible};
    UIEdgeInsets m_contentInset;
    UIEdgeInsets m_indicatorInsets;

    bool m_scrollEnabled = true;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_scrollsToTop = true;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    UIScrollViewIndicatorStyle m_indicatorStyle = UIScrollViewIndicatorStyle::Default;
    UIScrollViewDecelerationRate m_decelerationRate = UIScrollViewDecelerationRateNormal;

    bool m_tracking = false;
    bool m_touchStoppedScrolling = false;
    bool m_dragging = false;
    QPointF m_dragStartOffset;
    Motion m_motion = Motion::None;
    std::function<bool(double)> m_motionStep;
    std::function<void()> m_motionFinished;
    double m_motionStart = 0;
    quint64 m_motionCount = 0; // motions started, so a frame knows whether its motion still runs
    platform::Timer m_motionTimer;
    // The deceleration's two axes while one runs; shared with its step.
    std::shared_ptr<detail::ScrollAxisMotion> m_decelerationX;
    std::shared_ptr<detail::ScrollAxisMotion> m_decelerationY;

    bool m_wheelBurst = false;
    bool m_wheelTurnedPage = false;
    QPointF m_wheelTravel; // this burst's turns so far, for paging
    qreal m_wheelRowHeight = 0;
    detail::WheelNotches m_wheelRowNotches; // upright notches, with rows
    platform::Timer m_wheelRestTimer;

    qreal m_zoomScale = 1;
    qreal m_minimumZoomScale = 1;
    qreal m_maximumZoomScale = 1;
    bool m_bouncesZoom = true;
    bool m_zooming = false;
    qreal m_pinchStartScale = 1;
    QPointF m_pinchAnchor; // the zooming view's point under the fingers, unscaled

    UIPanGestureRecognizer* m_pan = nullptr;     // owned by this view
    UIPinchGestureRecognizer* m_pinch = nullptr; // owned by this view
    UIView* m_verticalIndicator = nullptr;       // owned as a subview
    UIView* m_horizontalIndicator = nullptr;     // owned as a subview
    platform::Timer m_indicatorTimer;
};
