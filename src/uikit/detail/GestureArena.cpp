#include "uikit/detail/GestureArena.h"

#include "uikit/UITouch.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/TouchDispatcher.h"

namespace detail {

namespace {

bool isFinal(UIGestureRecognizerState state)
{
    return state == UIGestureRecognizerState::Ended || state == UIGestureRecognizerState::Cancelled ||
           state == UIGestureRecognizerState::Failed;
}

bool isActive(UIGestureRecognizerState state)
{
    return state == UIGestureRecognizerState::Began || state == UIGestureRecognizerState::Changed;
}

} // namespace

GestureArena& GestureArena::instance()
{
    static auto* arena = new GestureArena; // lives for the process
    return *arena;
}

bool GestureArena::receives(const UIGestureRecognizer* recognizer) const
{
    return recognizer && recognizer->m_enabled && !recognizer->m_pending &&
           (recognizer->m_state == UIGestureRecognizerState::Possible || isActive(recognizer->m_state));
}

template<typename Fn>
void GestureArena::forEachReceiving(UITouch* touch, Fn fn)
{
    const QList<QPointer<UIGestureRecognizer>> members = m_members;
    for (const auto& r : members) {
        if (r && receives(r) && r->m_touches.contains(touch))
            fn(r.data());
    }
}

void GestureArena::touchBegan(UITouch* touch, UIEvent* event)
{
    QList<UIGestureRecognizer*> joined;
    for (UIView* v = touch->view(); v; v = v->superview()) {
        for (UIGestureRecognizer* r : v->gestureRecognizers()) {
            if (!r->m_enabled || r->m_pending || !(r->m_state == UIGestureRecognizerState::Possible || isActive(r->m_state)))
                continue;
            if (r->m_delegate && !r->m_delegate->gestureRecognizerShouldReceiveTouch(r, touch))
                continue;
            if (!m_members.contains(r))
                m_members.append(r);
            r->m_touches.append(touch);
            joined << r;
        }
    }
    for (UIGestureRecognizer* r : std::as_const(joined)) {
        QPointer<UIGestureRecognizer> guard(r);
        if (guard && receives(r))
            r->touchesBegan({touch}, event);
    }
}

void GestureArena::touchMoved(UITouch* touch, UIEvent* event)
{
    forEachReceiving(touch, [&](UIGestureRecognizer* r) { r->touchesMoved({touch}, event); });
}

void GestureArena::touchEnded(UITouch* touch, UIEvent* event)
{
    forEachReceiving(touch, [&](UIGestureRecognizer* r) { r->touchesEnded({touch}, event); });
}

void GestureArena::touchCancelled(UITouch* touch, UIEvent* event)
{
    forEachReceiving(touch, [&](UIGestureRecognizer* r) { r->touchesCancelled({touch}, event); });
}

void GestureArena::touchGone(UITouch* touch)
{
    for (const auto& r : std::as_const(m_members)) {
        if (!r || !r->m_touches.contains(touch))
            continue;
        r->m_lastLocation = r->locationInView(nullptr);
        r->m_lastWindow = touch->window();
        r->m_touches.removeAll(touch);
    }
    resetFinished();
}

bool GestureArena::simultaneous(UIGestureRecognizer* a, UIGestureRecognizer* b) const
{
    return (a->m_delegate && a->m_delegate->gestureRecognizerShouldRecognizeSimultaneously(a, b)) ||
           (b->m_delegate && b->m_delegate->gestureRecognizerShouldRecognizeSimultaneously(b, a));
}

bool GestureArena::waitsFor(UIGestureRecognizer* recognizer, UIGestureRecognizer* other) const
{
    if (!other || other == recognizer)
        return false;
    if (recognizer->m_requiredToFail.contains(other))
        return true;
    return other->m_delegate &&
           other->m_delegate->gestureRecognizerShouldBeRequiredToFailBy(other, recognizer);
}

QList<UIGestureRecognizer*> GestureArena::failureRequirements(UIGestureRecognizer* recognizer) const
{
    QList<UIGestureRecognizer*> required;
    for (const auto& other : recognizer->m_requiredToFail) {
        if (other)
            required << other.data();
    }
    for (const auto& member : m_members) {
        if (member && !required.contains(member.data()) && waitsFor(recognizer, member))
            required << member.data();
    }
    return required;
}

bool GestureArena::waitsForFailure(UIGestureRecognizer* recognizer) const
{
    for (UIGestureRecognizer* other : failureRequirements(recognizer)) {
        if (m_members.contains(other) && other->m_state == UIGestureRecognizerState::Possible)
            return true;
    }
    return false;
}

UIGestureRecognizerState GestureArena::request(UIGestureRecognizer* r, UIGestureRecognizerState wanted)
{
    using S = UIGestureRecognizerState;
    const S from = r->m_state;
    if (from == S::Possible && (wanted == S::Began || wanted == S::Ended)) {
        bool allowed = !r->m_delegate || r->m_delegate->gestureRecognizerShouldBegin(r);
        QList<UIView*> touchedViews;
        for (UITouch* t : std::as_const(r->m_touches)) {
            if (t->view() && !touchedViews.contains(t->view()))
                touchedViews << t->view();
        }
        if (r->m_view && !touchedViews.contains(r->m_view))
            touchedViews << r->m_view;
        for (UIView* v : std::as_const(touchedViews))
            allowed = allowed && v->gestureRecognizerShouldBegin(r);
        for (const auto& other : std::as_const(m_members)) {
            if (other && other != r && isActive(other->m_state) && !simultaneous(r, other))
                allowed = false;
        }
        // A recognizer that must wait for another's failure fails once that one has won.
        const QList<UIGestureRecognizer*> required = failureRequirements(r);
        const bool requiredWon = std::any_of(required.begin(), required.end(), [this](UIGestureRecognizer* d) {
            return m_members.contains(d) && (isActive(d->m_state) || d->m_state == S::Ended);
        });
        if (!allowed || requiredWon)
            return request(r, S::Failed);
        if (waitsForFailure(r)) {
            r->m_pending = wanted;
            return S::Possible;
        }
        for (const auto& other : std::as_const(m_members)) {
            if (other && other != r && other->m_state == S::Possible && !simultaneous(r, other)) {
                other->m_pending.reset();
                other->applyState(S::Failed);
            }
        }
        r->applyState(wanted);
        if (r->m_cancelsTouchesInView)
            TouchDispatcher::instance().cancelTouchesInView(r->m_touches);
        QPointer<UIGestureRecognizer> guard(r);
        r->sendActions();
        settlePending();
        resetFinished();
        return guard ? guard->m_state : wanted;
    }
    if (wanted == S::Failed) {
        r->m_pending.reset();
        r->applyState(S::Failed);
        settlePending();
        resetFinished();
        return S::Failed;
    }
    if (isActive(from) && (wanted == S::Changed || wanted == S::Ended || wanted == S::Cancelled)) {
        r->applyState(wanted);
        QPointer<UIGestureRecognizer> guard(r);
        r->sendActions();
        if (guard && isFinal(wanted))
            resetFinished();
        return wanted;
    }
    return from;
}

void GestureArena::settlePending()
{
    if (m_settling)
        return;
    m_settling = true;
    bool changed = true;
    while (changed) {
        changed = false;
        const QList<QPointer<UIGestureRecognizer>> members = m_members;
        for (const auto& r : members) {
            if (!r || !r->m_pending)
                continue;
            const QList<UIGestureRecognizer*> required = failureRequirements(r);
            const bool otherWon = std::any_of(required.begin(), required.end(), [](UIGestureRecognizer* d) {
                return isActive(d->m_state) || d->m_state == UIGestureRecognizerState::Ended;
            });
            if (otherWon) {
                r->m_pending.reset();
                r->applyState(UIGestureRecognizerState::Failed);
                changed = true;
            } else if (!waitsForFailure(r)) {
                const UIGestureRecognizerState wanted = *r->m_pending;
                r->m_pending.reset();
                m_settling = false;
                request(r, wanted);
                m_settling = true;
                changed = true;
            }
        }
    }
    m_settling = false;
}

void GestureArena::resetFinished()
{
    if (m_settling)
        return;
    m_members.removeAll(QPointer<UIGestureRecognizer>());
    const QList<QPointer<UIGestureRecognizer>> members = m_members;
    for (const auto& r : members) {
        if (!r || !isFinal(r->m_state) || !r->m_touches.isEmpty())
            continue;
        // One that others wait for stays until they have settled.
        const bool awaited = std::any_of(m_members.begin(), m_members.end(), [&](const auto& o) {
            return o && o->m_pending && waitsFor(o, r);
        });
        if (awaited)
            continue;
        m_members.removeAll(r);
        r->reset();
        r->m_state = UIGestureRecognizerState::Possible;
    }
}

void GestureArena::remove(UIGestureRecognizer* recognizer)
{
    m_members.removeAll(QPointer<UIGestureRecognizer>(recognizer));
    for (const auto& r : std::as_const(m_members)) {
        if (r)
            r->m_requiredToFail.removeAll(QPointer<UIGestureRecognizer>(recognizer));
    }
}

} // namespace detail
