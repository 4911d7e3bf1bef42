#include "uikit/detail/TouchDispatcher.h"

#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/Animator.h"
#include "uikit/detail/GestureArena.h"

#include <QLineF>

namespace detail {

namespace {

// Taps closer than this in time and space count as one multiple tap.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 25;

} // namespace

TouchDispatcher& TouchDispatcher::instance()
{
    static auto* dispatcher = new TouchDispatcher; // lives for the process
    return *dispatcher;
}

void TouchDispatcher::refreshEvent(double timestamp)
{
    m_event.m_touches.clear();
    for (auto& [finger, active] : m_active)
        m_event.m_touches << active.touch.get();
    m_event.m_timestamp = timestamp;
}

void TouchDispatcher::down(int finger, const QPointF& screenPoint)
{
    if (m_active.count(finger))
        cancel(finger);
    UIApplication::sharedApplication()->layoutAllWindows();
    const double now = Animator::now();
    auto touch = std::make_unique<UITouch>();
    touch->m_timestamp = now;
    UIWindow* window = nullptr;
    QPointF local;
    UIView* hit = hitTest(screenPoint, &window, &local);
    if (!hit)
        return;
    touch->m_view = hit;
    touch->m_window = window;
    touch->m_location = touch->m_previousLocation = local;
    const bool repeat = now - m_lastTapTime < kMultiTapInterval &&
                        QLineF(m_lastTapPoint, screenPoint).length() < kMultiTapDistance;
    touch->m_tapCount = repeat ? m_lastTapCount + 1 : 1;
    Active& active = m_active[finger];
    active.touch = std::move(touch);
    refreshEvent(now);
    GestureArena::instance().touchBegan(active.touch.get(), &m_event);
    deliver(active, UITouchPhase::Began);
}

UIView* TouchDispatcher::hitTest(const QPointF& screenPoint, UIWindow** window, QPointF* local)
{
    const QList<UIWindow*> windows = UIApplication::sharedApplication()->allWindows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        UIWindow* w = windows[i];
        if (w->isHidden())
            continue;
        const QPointF inWindow = screenPoint - w->frame().topLeft();
        if (UIView* hit = w->hitTest(inWindow, &m_event)) {
            *window = w;
            *local = inWindow;
            return hit;
        }
    }
    return nullptr;
}

void TouchDispatcher::wheel(const QPointF& screenPoint, const QPointF& delta)
{
    const QPointF sideways(delta.y(), 0);
    if (!m_wheelTarget || !m_wheelTarget->isWheelScrolling()) {
        m_wheelTarget = nullptr;
        UIApplication::sharedApplication()->layoutAllWindows();
        UIWindow* window = nullptr;
        QPointF local;
        UIView* hit = hitTest(screenPoint, &window, &local);
        const auto innermostTaking = [hit, local](const QPointF& turn) -> UIView* {
            for (UIView* view = hit; view; view = view->superview()) {
                if (view->canScrollByWheel(view->convertPointFromView(local, nullptr), turn))
                    return view;
            }
            return nullptr;
        };
        m_wheelTarget = innermostTaking(delta);
        // An upright list under the pointer keeps upright turns, at its end too: they never
        // turn the pager it lies in. Only where nothing scrolls upright do they go sideways.
        bool uprightListUnder = false;
        for (UIView* view = hit; view && !uprightListUnder; view = view->superview())
            uprightListUnder = view->ownsUprightWheel();
        m_wheelSideways = !m_wheelTarget && delta.x() == 0 && delta.y() != 0 && !uprightListUnder;
        if (m_wheelSideways)
            m_wheelTarget = innermostTaking(sideways);
    }
    if (!m_wheelTarget)
        return;
    const UIWindow* window = m_wheelTarget->window();
    const QPointF inWindow = screenPoint - (window ? window->frame().topLeft() : QPointF());
    m_wheelTarget->scrollByWheel(m_wheelTarget->convertPointFromView(inWindow, nullptr), m_wheelSideways ? sideways : delta);
}

void TouchDispatcher::move(int finger, const QPointF& screenPoint)
{
    auto it = m_active.find(finger);
    if (it == m_active.end())
        return;
    UITouch* touch = it->second.touch.get();
    const QPointF local = screenPoint - (touch->m_window ? touch->m_window->frame().topLeft() : QPointF());
    if (local == touch->m_location)
        return;
    touch->m_previousLocation = touch->m_location;
    touch->m_location = local;
    touch->m_phase = UITouchPhase::Moved;
    touch->m_timestamp = Animator::now();
    refreshEvent(touch->m_timestamp);
    GestureArena::instance().touchMoved(touch, &m_event);
    deliver(it->second, UITouchPhase::Moved);
}

void TouchDispatcher::up(int finger, const QPointF& screenPoint)
{
    auto it = m_active.find(finger);
    if (it == m_active.end())
        return;
    UITouch* touch = it->second.touch.get();
    const QPointF local = screenPoint - (touch->m_window ? touch->m_window->frame().topLeft() : QPointF());
    touch->m_previousLocation = touch->m_location;
    touch->m_location = local;
    touch->m_phase = UITouchPhase::Ended;
    touch->m_timestamp = Animator::now();
    refreshEvent(touch->m_timestamp);
    m_lastTapTime = touch->m_timestamp;
    m_lastTapPoint = screenPoint;
    m_lastTapCount = touch->m_tapCount;
    GestureArena::instance().touchEnded(touch, &m_event);
    deliver(it->second, UITouchPhase::Ended);
    // The touch is gone once everyone has seen it.
    it = m_active.find(finger);
    if (it != m_active.end() && it->second.touch.get() == touch) {
        std::unique_ptr<UITouch> ended = std::move(it->second.touch);
        m_active.erase(it);
        GestureArena::instance().touchGone(ended.get());
    }
}

void TouchDispatcher::cancel(int finger)
{
    auto it = m_active.find(finger);
    if (it == m_active.end())
        return;
    UITouch* touch = it->second.touch.get();
    touch->m_phase = UITouchPhase::Cancelled;
    refreshEvent(Animator::now());
    GestureArena::instance().touchCancelled(touch, &m_event);
    deliver(it->second, UITouchPhase::Cancelled);
    std::unique_ptr<UITouch> gone = std::move(it->second.touch);
    m_active.erase(it);
    GestureArena::instance().touchGone(gone.get());
}

void TouchDispatcher::deliver(Active& active, UITouchPhase phase)
{
    UIView* view = active.touch->view();
    if (active.viewCancelled || !view)
        return;
    const QList<UITouch*> touches{active.touch.get()};
    switch (phase) {
    case UITouchPhase::Began:
        view->touchesBegan(touches, &m_event);
        break;
    case UITouchPhase::Moved:
    case UITouchPhase::Stationary:
        view->touchesMoved(touches, &m_event);
        break;
    case UITouchPhase::Ended:
        view->touchesEnded(touches, &m_event);
        break;
    case UITouchPhase::Cancelled:
        view->touchesCancelled(touches, &m_event);
        break;
    }
}

void TouchDispatcher::cancelTouchesInView(const QList<UITouch*>& touches)
{
    for (auto& [finger, active] : m_active) {
        if (active.viewCancelled || !touches.contains(active.touch.get()))
            continue;
        active.viewCancelled = true;
        if (UIView* view = active.touch->view())
            view->touchesCancelled({active.touch.get()}, &m_event);
    }
}

} // namespace detail
