#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class UIEvent;
class UITouch;
class UIView;
class UIGestureRecognizer;
namespace detail {
class GestureArena;
}

enum class UIGestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer*) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch*) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer*, UIGestureRecognizer* /*other*/)
    {
        return false;
    }
    // Whether `other` may recognize only once this delegate's recognizer has failed, as if it
    // had been told to require that (requireGestureRecognizerToFail).
    virtual bool gestureRecognizerShouldBeRequiredToFailBy(UIGestureRecognizer*, UIGestureRecognizer* /*other*/)
    {
        return false;
    }
};

// Turns the touches on its view (and the view's subviews) into one gesture. Recognizers of a
// touch compete: the first to begin makes the others fail unless a delegate lets them run
// together; one that requires another to fail waits for it. A recognizer that begins
// cancels the touches of its view (cancelsTouchesInView), so a control under a pan stops
// tracking.
//
// Subclasses implement the touch methods and move the state with setState().
class UIGestureRecognizer : public QObject {
public:
    using Action = std::function<void(UIGestureRecognizer*)>;

    explicit UIGestureRecognizer(Action action = {});
    ~UIGestureRecognizer() override;

    // Actions run on every state change a client sees (began, changed, ended, cancelled,
    // recognized). One with a target stops when the target is destroyed.
    void addTarget(QObject* target, Action action);
    void removeTarget(QObject* target);

    UIView* view() const { return m_view; }
    UIGestureRecognizerState state() const { return m_state; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    UIGestureRecognizerDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UIGestureRecognizerDelegate* delegate) { m_delegate = delegate; }
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }

    // This recognizer recognizes only once `other` has failed.
    void requireGestureRecognizerToFail(UIGestureRecognizer* other);

    // The centroid of its touches in `view` (the window's coordinates when null); after the
    // fingers lifted (a tap recognized once another recognizer failed), where they were.
    QPointF locationInView(const UIView* view) const;
    int numberOfTouches() const { return int(m_touches.size()); }
    QPointF locationOfTouch(int index, const UIView* view) const;

protected:
    virtual void touchesBegan(const QList<UITouch*>& touches, UIEvent* event);
    virtual void touchesMoved(const QList<UITouch*>& touches, UIEvent* event);
    virtual void touchesEnded(const QList<UITouch*>& touches, UIEvent* event);
    virtual void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event);
    // Back to Possible after a gesture ended or failed; subclasses clear their state.
    virtual void reset();

    void setState(UIGestureRecognizerState state);
    // The fingers are gone: Ended for a gesture that began, Failed for one that never did.
    void endOrFail();
    const QList<UITouch*>& touches() const { return m_touches; }

private:
    friend class UIView;
    friend class detail::GestureArena;

    struct Target {
        QPointer<QObject> target;
        bool hasTarget = false;
        Action action;
    };

    void attachToView(UIView* view);
    void applyState(UIGestureRecognizerState state);
    void sendActions();

    UIView* m_view = nullptr; // not owned: the view owns this recognizer
    UIGestureRecognizerState m_state = UIGestureRecognizerState::Possible;
    std::vector<Target> m_targets;
    UIGestureRecognizerDelegate* m_delegate = nullptr;
    QList<QPointer<UIGestureRecognizer>> m_requiredToFail;
    QList<UITouch*> m_touches; // not owned: the dispatcher's touches of the current gesture
    QPointF m_lastLocation;    // window coordinates of the last touches
    QPointer<UIView> m_lastWindow;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    // A wanted state held back until the recognizers this one requires have failed.
    std::optional<UIGestureRecognizerState> m_pending;
};
