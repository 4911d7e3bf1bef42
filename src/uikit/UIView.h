#pragma once

#include "uikit/CALayer.h"
#include "uikit/UIGeometry.h"
#include "uikit/UIResponder.h"

#include <QList>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <memory>

class UIGestureRecognizer;
class UIWindow;
namespace detail {
class TransitionOverlay;
class ViewEffect;
}

enum class UIViewAnimationOption : unsigned {
    LayoutSubviews = 1u << 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    Repeat = 1u << 3,
    Autoreverse = 1u << 4,
    OverrideInheritedDuration = 1u << 5,
    OverrideInheritedCurve = 1u << 6,
    CurveEaseInOut = 0u << 16,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,
};
Q_DECLARE_FLAGS(UIViewAnimationOptions, UIViewAnimationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(UIViewAnimationOptions)

// A rectangle of the screen that draws itself and takes touches, in a tree of subviews.
//
// Geometry is the platform's: `center` in the superview's bounds coordinates, `bounds` in the
// view's own (its origin scrolls the content), `transform` about the centre, and `frame`
// derived from them. The view is a QWidget whose Qt parent is its superview; the widget is
// placed and sized from the shown (animated) geometry and grows past the frame to show
// subviews that stick out when the view does not clip. Touches never reach widgets directly:
// the window hit-tests with hitTest()/pointInside() and delivers them (see UIWindow).
//
// Ownership: a superview owns its subviews. removeFromSuperview() hands the view back to the
// caller, who deletes it or adds it again.
class UIView : public QWidget, public UIResponder {
public:
    explicit UIView(const QRectF& frame = QRectF());
    ~UIView() override;

    // Geometry.
    QRectF frame() const;
    void setFrame(const QRectF& frame);
    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF& bounds);
    QPointF center() const { return m_center; }
    void setCenter(const QPointF& center);
    QTransform transform() const { return m_layer->affineTransform(); }
    void setTransform(const QTransform& transform);
    UIViewAutoresizing autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(UIViewAutoresizing mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool resizes) { m_autoresizesSubviews = resizes; }
    UIViewContentMode contentMode() const { return m_contentMode; }
    virtual void setContentMode(UIViewContentMode mode);

    // The tree.
    UIView* superview() const { return m_superview; }
    const QList<UIView*>& subviews() const { return m_subviews; }
    virtual UIWindow* window() const;
    void addSubview(UIView* view);
    void insertSubview(UIView* view, qsizetype index);
    void insertSubviewAbove(UIView* view, UIView* sibling);
    void insertSubviewBelow(UIView* view, UIView* sibling);
    void bringSubviewToFront(UIView* view);
    void sendSubviewToBack(UIView* view);
    void exchangeSubviews(qsizetype first, qsizetype second);
    void removeFromSuperview();
    bool isDescendantOfView(const UIView* view) const;
    // Whether any of the view shows on its window now: it and its superviews shown, inside what
    // clips it, and not all under opaque views stacked above it or above a superview.
    bool isSeenOnWindow() const;
    UIView* viewWithTag(int tag);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Hooks around changes of the tree.
    virtual void didAddSubview(UIView*) {}
    virtual void willRemoveSubview(UIView*) {}
    virtual void willMoveToSuperview(UIView*) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(UIWindow*) {}
    virtual void didMoveToWindow() {}

    // Appearance (these hide QWidget's functions of the same names on purpose).
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    qreal alpha() const { return m_layer->opacity(); }
    void setAlpha(qreal alpha);
    QColor backgroundColor() const { return m_layer->backgroundColor(); }
    void setBackgroundColor(const QColor& color);
    bool clipsToBounds() const { return m_layer->masksToBounds(); }
    void setClipsToBounds(bool clips);
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    // Inherited from the superview when not set; the system blue at the top.
    QColor tintColor() const;
    void setTintColor(const QColor& color);
    virtual void tintColorDidChange() { update(); }
    CALayer* layer() const { return m_layer.get(); }

    // Layout and drawing.
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    void layoutIfNeeded();
    void setNeedsDisplay() { update(); }
    // QWidget's, hidden on purpose: a view drawn again also lets go of the composited pictures
    // that hold it (its own and its superviews'), which are kept while nothing in them changes.
    void update();
    void update(const QRect& rect);
    void update(const QRegion& region);
    void update(int x, int y, int width, int height) { update(QRect(x, y, width, height)); }
    // Draws the view's own content over its layer's background, in bounds coordinates.
    virtual void drawRect(QPainter& painter, const QRectF& rect);
    virtual QSizeF sizeThatFits(const QSizeF& size) const;
    void sizeToFit();
    // The view and its subviews as they are shown now, in points at the screen's scale.
    QImage snapshotImage();

    // Coordinates. A null view means the window's coordinates.
    QPointF convertPointToView(const QPointF& point, const UIView* view) const;
    QPointF convertPointFromView(const QPointF& point, const UIView* view) const;
    QRectF convertRectToView(const QRectF& rect, const UIView* view) const;
    QRectF convertRectFromView(const QRectF& rect, const UIView* view) const;

    // Touch targeting: the deepest visible, interactive view containing the point.
    virtual UIView* hitTest(const QPointF& point, UIEvent* event);
    virtual bool pointInside(const QPointF& point, UIEvent* event) const;

    // The desktop's mouse wheel and touchpad. A turn goes to the innermost view under the pointer
    // that takes it, and the rest of its burst to the same view while that answers
    // isWheelScrolling(). `at` is the pointer in this view's coordinates; `delta` how far what is
    // under it should move, in points (positive: towards the end). Scroll views and pickers take
    // turns; other views none.
    virtual bool canScrollByWheel(const QPointF& /*at*/, const QPointF& /*delta*/) const { return false; }
    virtual void scrollByWheel(const QPointF& /*at*/, const QPointF& /*delta*/) {}
    virtual bool isWheelScrolling() const { return false; }
    // Whether an upright turn over this view is its own even at its end, so that it never goes
    // sideways to a strip or pager around or inside it.
    virtual bool ownsUprightWheel() const { return false; }

    // The responder chain: the controller set for this root view, else the superview.
    UIResponder* nextResponder() const override;
    void setViewController(UIResponder* controller) { m_controller = controller; }
    // The nearest view controller along the responder chain.
    UIViewController* viewController() const;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;
    // Makes the first responder inside this view resign (always, when `force`).
    bool endEditing(bool force);

    // A layer laid over a window or over a screen outside its navigation stack (a large
    // picture, a share sheet, a pop-up list, a picker, an input panel) says how a person closes
    // it, as its own cancel or close button would. The desktop's back key closes the topmost
    // such view on show before any screen hears the key, so one press closes one layer. An
    // empty action makes the view a plain one again.
    void setBackKeyClose(std::function<void()> close);
    bool closesForBackKey() const { return static_cast<bool>(m_backKeyClose); }
    void closeForBackKey();

    // Gesture recognizers; the view owns those added to it.
    void addGestureRecognizer(UIGestureRecognizer* recognizer);
    void removeGestureRecognizer(UIGestureRecognizer* recognizer);
    QList<UIGestureRecognizer*> gestureRecognizers() const;
    // Whether a recognizer attached to this view or an ancestor may begin for a touch in it.
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer);

    // Animations: changes of frame, bounds, centre, transform, alpha and background colour made
    // inside `animations` run from their present values over `duration` seconds on the shared
    // clock; the model values change at once.
    static void animate(double duration, double delay, UIViewAnimationOptions options,
                        const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    static void performWithoutAnimation(const std::function<void()>& actions);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);

protected:
    // For views backed by a layer of their own class.
    UIView(const QRectF& frame, std::unique_ptr<CALayer> layer);

    void paintEvent(QPaintEvent* event) override;
    // Lets go of the composited pictures that a change of the tree (a view moved, resized,
    // shown, hidden, added, removed or restacked) makes stale.
    bool event(QEvent* event) override;
    // A rectangle of the bounds in the coordinates of this view's widget, for placing Qt
    // widgets (editors) inside the view.
    QRect widgetRectForBoundsRect(const QRectF& rect) const;

private:
    friend class CALayer;
    friend class UIWindow;
    friend class detail::ViewEffect;
    friend class detail::TransitionOverlay;

    void layerPresentationChanged(const QString& key);
    // The composited pictures holding this view (from `from` up) no longer show it as it is.
    static void forgetCompositedPictures(QWidget* from);
    void insertSubviewImpl(UIView* view, qsizetype index);
    // Whether a view added straight onto the window is a layer over it, not a screen of it.
    static bool laidOverWindow(const UIWindow* window, const UIView* view);
    void restack();
    void resizeWithOldSuperviewSize(const QSizeF& oldSize);
    void boundsSizeChanged(const QSizeF& oldSize);
    void animateChange(const QString& key, const QVariant& from, const QVariant& to);
    void moveToWindow(UIWindow* oldWindow, UIWindow* newWindow);
    static void notifyDidMoveToWindow(UIView* view);
    void markSubtreeNeedsLayout();
    // The controller whose root view this is.
    UIViewController* ownViewController() const { return m_controller ? m_controller->asViewController() : nullptr; }

    // Widget geometry from the shown geometry.
    QPointF presentedCenter() const;
    QRectF presentedBounds() const;
    QRectF presentedFrame() const;
    void updateWidgetGeometry();
    void updateOverflow(const UIView* changedChild);
    void updateCompositing();
    void updateOpaqueness();
    void updateOpaquenessOfSubtree();
    // Whether this view or one of its superviews is drawn as one picture (ViewEffect).
    bool drawnInACompositedPicture() const;
    QPointF mapToSuperview(const QPointF& point) const;
    QPointF mapFromSuperview(const QPointF& point) const;
    QPointF mapToScreen(const QPointF& point) const;
    QPointF mapFromScreen(const QPointF& point) const;

    std::unique_ptr<CALayer> m_layer;
    UIView* m_superview = nullptr;
    QList<UIView*> m_subviews;
    QPointF m_center;
    QRectF m_bounds;
    QPointF m_paintOrigin;   // widget coordinates of the bounds' top-left corner
    QMargins m_overflow;     // how far the widget reaches past the frame
    UIViewAutoresizing m_autoresizingMask;
    bool m_autoresizesSubviews = true;
    UIViewContentMode m_contentMode = UIViewContentMode::ScaleToFill;
    bool m_hidden = false;
    bool m_userInteractionEnabled = true;
    bool m_opaque = true;
    bool m_needsLayout = true;
    bool m_subtreeNeedsLayout = true;
    int m_tag = 0;
    QColor m_tintColor;
    UIResponder* m_controller = nullptr; // not owned: the controller owns its view
    std::function<void()> m_backKeyClose;
};
