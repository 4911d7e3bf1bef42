#include "uikit/UIView.h"

#include "uikit/UIApplication.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/ContainerView.h"
#include "uikit/detail/DisplayCycle.h"
#include "uikit/detail/Keyboard.h"
#include "uikit/detail/LayerKinds.h"
#include "uikit/detail/ViewControllerHooks.h"
#include "uikit/detail/ViewEffect.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

// iOS 7's system blue, the tint of views that set none.
const QColor kDefaultTint(0, 122, 255);

// Views without a superview wait under this hidden widget: a widget made or left without a
// parent is a window, and Qt keeps a window's data (some 300 bytes) for the rest of the widget's
// life, which for a view made before it is added is all of it. As the application ends, the views
// still waiting become widgets of their own again, for their owners to delete.
QPointer<QWidget> g_unattachedViews;

void releaseUnattachedViews()
{
    QWidget* holder = g_unattachedViews;
    if (!holder)
        return;
    for (QWidget* view : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        view->setParent(nullptr);
    delete holder;
}

QWidget* unattachedViews()
{
    if (!g_unattachedViews) {
        g_unattachedViews = new QWidget;
        qAddPostRoutine(&releaseUnattachedViews);
    }
    return g_unattachedViews;
}

} // namespace

UIView::UIView(const QRectF& frame) : UIView(frame, std::make_unique<CALayer>())
{
}

UIView::UIView(const QRectF& frame, std::unique_ptr<CALayer> layer)
    : QWidget(unattachedViews()), m_layer(std::move(layer))
{
    m_layer->m_view = this;
    m_center = frame.center();
    m_bounds = QRectF(QPointF(0, 0), frame.size());
    // The window routes touches itself (UIKit's hit-testing), so Qt sends none to views.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    updateWidgetGeometry();
}

UIView::~UIView()
{
    // Subviews go first, while this view can still answer their questions.
    while (!m_subviews.isEmpty())
        delete m_subviews.last();
    if (m_superview) {
        m_superview->m_subviews.removeOne(this);
        m_superview->updateOverflow(nullptr);
    }
    if (UIWindow* w = window(); w && w != static_cast<UIView*>(this))
        w->viewWillBeDestroyed(this);
    // The layer may be mid-animation: stop it before the view it reports to goes.
    m_layer->removeAllAnimationsReportingLater();
}

// MARK: geometry

QRectF UIView::frame() const
{
    const QRectF local(-m_bounds.width() / 2, -m_bounds.height() / 2, m_bounds.width(), m_bounds.height());
    return transform().mapRect(local).translated(m_center);
}

void UIView::setFrame(const QRectF& frame)
{
    QRectF bounds = m_bounds;
    if (transform().isIdentity())
        bounds.setSize(frame.size());
    setCenter(frame.center());
    if (bounds != m_bounds)
        setBounds(bounds);
}

void UIView::setBounds(const QRectF& bounds)
{
    if (bounds == m_bounds)
        return;
    const QRectF old = m_bounds;
    m_bounds = bounds;
    animateChange(QStringLiteral("bounds"), old, bounds);
    if (old.size() != bounds.size())
        boundsSizeChanged(old.size());
}

void UIView::setCenter(const QPointF& center)
{
    if (center == m_center)
        return;
    const QPointF old = m_center;
    m_center = center;
    animateChange(QStringLiteral("position"), old, center);
}

void UIView::setTransform(const QTransform& transform)
{
    const QTransform old = m_layer->affineTransform();
    if (old == transform)
        return;
    m_layer->m_transform = transform;
    animateChange(QStringLiteral("transform"), QVariant::fromValue(old), QVariant::fromValue(transform));
}

void UIView::setContentMode(UIViewContentMode mode)
{
    m_contentMode = mode;
    update();
}

void UIView::boundsSizeChanged(const QSizeF& oldSize)
{
    if (m_autoresizesSubviews) {
        for (UIView* child : std::as_const(m_subviews))
            child->resizeWithOldSuperviewSize(oldSize);
    }
    setNeedsLayout();
    if (m_contentMode == UIViewContentMode::Redraw || m_layer->needsDisplayOnBoundsChange())
        update();
}

// Distributes the change of the superview's size over the flexible parts of the frame in
// proportion to their present sizes, as the platform does.
void UIView::resizeWithOldSuperviewSize(const QSizeF& oldSize)
{
    if (m_autoresizingMask == UIViewAutoresizingFlag::None || !m_superview)
        return;
    const QSizeF newSize = m_superview->m_bounds.size();
    QRectF f = frame();
    auto distribute = [](qreal delta, qreal before, qreal size, qreal after, bool flexBefore, bool flexSize,
                         bool flexAfter, qreal& outBefore, qreal& outSize) {
        const qreal total = (flexBefore ? before : 0) + (flexSize ? size : 0) + (flexAfter ? after : 0);
        const int parts = int(flexBefore) + int(flexSize) + int(flexAfter);
        outBefore = before;
        outSize = size;
        if (parts == 0)
            return;
        auto share = [&](bool flex, qreal value) {
            if (!flex)
                return 0.0;
            return total > 0 ? delta * value / total : delta / parts;
        };
        outBefore = before + share(flexBefore, before);
        outSize = size + share(flexSize, size);
    };
    const auto m = m_autoresizingMask;
    qreal x, w, y, h;
    distribute(newSize.width() - oldSize.width(), f.x(), f.width(), oldSize.width() - f.right(),
               m.testFlag(UIViewAutoresizingFlag::FlexibleLeftMargin), m.testFlag(UIViewAutoresizingFlag::FlexibleWidth),
               m.testFlag(UIViewAutoresizingFlag::FlexibleRightMargin), x, w);
    distribute(newSize.height() - oldSize.height(), f.y(), f.height(), oldSize.height() - f.bottom(),
               m.testFlag(UIViewAutoresizingFlag::FlexibleTopMargin), m.testFlag(UIViewAutoresizingFlag::FlexibleHeight),
               m.testFlag(UIViewAutoresizingFlag::FlexibleBottomMargin), y, h);
    setFrame(QRectF(x, y, std::max<qreal>(0, w), std::max<qreal>(0, h)));
}

// These two run for every sibling on each frame a view moves: a look-up, with no variant made
// of the model value when nothing animates it.
QPointF UIView::presentedCenter() const
{
    const auto it = m_layer->m_presented.constFind(QStringLiteral("position"));
    return it != m_layer->m_presented.constEnd() ? it->toPointF() : m_center;
}

QRectF UIView::presentedBounds() const
{
    const auto it = m_layer->m_presented.constFind(QStringLiteral("bounds"));
    return it != m_layer->m_presented.constEnd() ? it->toRectF() : m_bounds;
}

QRectF UIView::presentedFrame() const
{
    const QRectF b = presentedBounds();
    const QRectF local(-b.width() / 2, -b.height() / 2, b.width(), b.height());
    return m_layer->presentationTransform().mapRect(local).translated(presentedCenter());
}

void UIView::updateWidgetGeometry()
{
    const QRectF b = presentedBounds();
    QPointF origin;
    if (m_superview)
        origin = m_superview->m_paintOrigin - m_superview->presentedBounds().topLeft();
    const QPointF topLeft = origin + presentedCenter() - QPointF(b.width() / 2, b.height() / 2);
    const int left = int(std::floor(topLeft.x())), top = int(std::floor(topLeft.y()));
    const int right = int(std::ceil(topLeft.x() + b.width())), bottom = int(std::ceil(topLeft.y() + b.height()));
    const QRect rect(QPoint(left - m_overflow.left(), top - m_overflow.top()),
                     QPoint(right + m_overflow.right() - 1, bottom + m_overflow.bottom() - 1));
    const QPointF paintOrigin = topLeft - QPointF(rect.topLeft());
    const bool originMoved = paintOrigin != m_paintOrigin;
    m_paintOrigin = paintOrigin;
    if (rect != geometry())
        setGeometry(rect.isValid() ? rect : QRect(rect.topLeft(), QSize(0, 0)));
    if (originMoved) {
        update();
        for (UIView* child : std::as_const(m_subviews))
            child->updateWidgetGeometry();
    }
    updateOpaqueness();
}

// A view whose opaque background or picture fills its whole widget tells Qt so: Qt then paints
// nothing of the views under it, and moves its pixels rather than painting it again when only it
// moves (a banner sliding). Only exactly then: anything sticking out of the frame or a frame off
// whole points would leave pixels of the widget unpainted.
//
// Never inside a composited picture: Qt would leave out what lies under the picture wherever a
// view inside it covers, though the picture is blended over it.
void UIView::updateOpaqueness()
{
    const QRectF b = presentedBounds();
    const bool opaque = m_overflow.isNull() && m_paintOrigin.isNull() && QSizeF(size()) == b.size() &&
                        m_layer->coversBoundsOpaquely(b) && !drawnInACompositedPicture();
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void UIView::updateOpaquenessOfSubtree()
{
    updateOpaqueness();
    for (UIView* child : std::as_const(m_subviews))
        child->updateOpaquenessOfSubtree();
}

bool UIView::drawnInACompositedPicture() const
{
    for (const QWidget* widget = this; widget; widget = widget->parentWidget()) {
        if (widget->graphicsEffect())
            return true;
    }
    return false;
}

// The widget reaches past the frame wherever a subview sticks out (unless this view clips)
// or the shadow falls, so Qt, which clips children to their parent, shows them.
void UIView::updateOverflow(const UIView* changedChild)
{
    const QRectF b = presentedBounds();
    if (changedChild && m_overflow.isNull() && (clipsToBounds() || b.contains(changedChild->presentedFrame())))
        return;
    QRectF extent = b;
    if (!clipsToBounds()) {
        for (const UIView* child : std::as_const(m_subviews)) {
            if (child->m_hidden)
                continue;
            const QMarginsF childOverflow(child->m_overflow);
            extent |= child->presentedFrame().marginsAdded(childOverflow);
        }
        if (m_layer->m_shadowOpacity > 0) {
            const qreal r = m_layer->m_shadowRadius * 2 + 1;
            const QRectF shape = m_layer->m_shadowPath ? m_layer->m_shadowPath->boundingRect().translated(b.topLeft()) : b;
            extent |= shape.translated(m_layer->m_shadowOffset.width(), m_layer->m_shadowOffset.height())
                          .adjusted(-r, -r, r, r);
        }
    }
    const QMargins overflow(int(std::ceil(b.left() - extent.left())), int(std::ceil(b.top() - extent.top())),
                            int(std::ceil(extent.right() - b.right())), int(std::ceil(extent.bottom() - b.bottom())));
    if (overflow == m_overflow)
        return;
    m_overflow = overflow;
    const QPointF before = m_paintOrigin;
    updateWidgetGeometry();
    if (before == m_paintOrigin) {
        for (UIView* child : std::as_const(m_subviews))
            child->updateWidgetGeometry();
    }
    if (m_superview)
        m_superview->updateOverflow(this);
}

void UIView::update()
{
    forgetCompositedPictures(this);
    QWidget::update();
}

void UIView::update(const QRect& rect)
{
    forgetCompositedPictures(this);
    QWidget::update(rect);
}

void UIView::update(const QRegion& region)
{
    forgetCompositedPictures(this);
    QWidget::update(region);
}

void UIView::forgetCompositedPictures(QWidget* from)
{
    for (QWidget* widget = from; widget; widget = widget->parentWidget()) {
        if (auto* effect = dynamic_cast<detail::ViewEffect*>(widget->graphicsEffect()))
            effect->forgetPicture();
    }
}

bool UIView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
        // A view looks the same wherever it is: only the pictures around it change.
        forgetCompositedPictures(parentWidget());
        break;
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ZOrderChange:
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        forgetCompositedPictures(this);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void UIView::updateCompositing()
{
    const bool needed = m_layer->needsCompositing();
    auto* effect = dynamic_cast<detail::ViewEffect*>(graphicsEffect());
    if (needed != (effect != nullptr)) {
        setGraphicsEffect(needed ? new detail::ViewEffect(this) : nullptr);
        updateOpaquenessOfSubtree();
    } else if (effect) {
        effect->refresh();
    }
}

void UIView::layerPresentationChanged(const QString& key)
{
    if (key == u"position" || key == u"bounds") {
        updateWidgetGeometry();
        if (key == u"bounds") {
            for (UIView* child : std::as_const(m_subviews))
                child->updateWidgetGeometry();
        }
        if (m_superview)
            m_superview->updateOverflow(this);
        if (auto* effect = dynamic_cast<detail::ViewEffect*>(graphicsEffect()))
            effect->geometryChanged();
        return;
    }
    if (key.startsWith(u"transform") || key == u"transition.offset") {
        updateCompositing();
        if (m_superview)
            m_superview->updateOverflow(this);
        return;
    }
    if (key.startsWith(u"shadow"))
        updateOverflow(nullptr);
    if (key == u"opacity" || key.startsWith(u"shadow") || key == u"mask" || key == u"masksToBounds" ||
        key == u"cornerRadius" || key == u"shouldRasterize")
        updateCompositing();
    if (key == u"backgroundColor" || key == u"cornerRadius")
        updateOpaqueness();
    update();
}

// MARK: the tree

void UIView::notifyDidMoveToWindow(UIView* view)
{
    view->didMoveToWindow();
    if (UIViewController* controller = view->ownViewController())
        detail::ViewControllerHooks::rootViewDidMoveToWindow(controller);
    for (UIView* child : std::as_const(view->m_subviews))
        notifyDidMoveToWindow(child);
}

namespace {

// What of the widget (in its coordinates) its opaque part covers: all of it when it paints every
// pixel itself, else what its opaque children cover.
QRegion opaqueRegion(const QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_OpaquePaintEvent) && !widget->graphicsEffect())
        return widget->rect();
    QRegion region;
    for (const QObject* object : widget->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child && !child->isWindow() && child->isVisible() && !child->graphicsEffect())
            region += opaqueRegion(child).translated(child->pos()) & widget->rect();
    }
    return region;
}

} // namespace

// Qt's visibleRegion() would not do: it also takes away what the view's own opaque subviews
// cover, and a strip of opaque pictures would never be seen.
bool UIView::isSeenOnWindow() const
{
    if (!isVisible())
        return false;
    QRegion seen(rect());
    const QWidget* widget = this;
    QPoint toThis; // from the coordinates of `widget` to this view's
    while (const QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const QPoint parentToThis = toThis - widget->pos();
        seen &= parent->rect().translated(parentToThis);
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size() && !seen.isEmpty(); ++i) {
            const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
            if (sibling && !sibling->isWindow() && sibling->isVisible())
                seen -= opaqueRegion(sibling).translated(sibling->pos() + parentToThis);
        }
        if (seen.isEmpty())
            return false;
        widget = parent;
        toThis = parentToThis;
    }
    return true;
}

UIWindow* UIView::window() const
{
    const UIView* top = this;
    while (top->m_superview)
        top = top->m_superview;
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(top));
}

void UIView::addSubview(UIView* view)
{
    insertSubviewImpl(view, m_subviews.size() - (view && view->m_superview == this ? 1 : 0));
}

void UIView::insertSubview(UIView* view, qsizetype index)
{
    insertSubviewImpl(view, index);
}

void UIView::insertSubviewAbove(UIView* view, UIView* sibling)
{
    const qsizetype at = m_subviews.indexOf(sibling);
    if (at < 0) {
        addSubview(view);
        return;
    }
    const qsizetype own = m_subviews.indexOf(view);
    insertSubviewImpl(view, (own >= 0 && own < at) ? at : at + 1);
}

void UIView::insertSubviewBelow(UIView* view, UIView* sibling)
{
    const qsizetype at = m_subviews.indexOf(sibling);
    if (at < 0) {
        addSubview(view);
        return;
    }
    const qsizetype own = m_subviews.indexOf(view);
    insertSubviewImpl(view, (own >= 0 && own < at) ? at - 1 : at);
}

void UIView::insertSubviewImpl(UIView* view, qsizetype index)
{
    if (!view || view == this || isDescendantOfView(view))
        return;
    if (view->m_superview == this) {
        // A move within this view: only the order changes.
        m_subviews.removeOne(view);
        m_subviews.insert(std::clamp<qsizetype>(index, 0, m_subviews.size()), view);
        restack();
        update();
        return;
    }
    UIWindow* oldWindow = view->window();
    UIWindow* newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow)
        view->moveToWindow(oldWindow, newWindow); // the "will" half
    if (view->m_superview) {
        UIView* old = view->m_superview;
        old->willRemoveSubview(view);
        old->m_subviews.removeOne(view);
        old->updateOverflow(nullptr);
    }
    const bool wasComposited = view->drawnInACompositedPicture();
    view->m_superview = this;
    m_subviews.insert(std::clamp<qsizetype>(index, 0, m_subviews.size()), view);
    view->setParent(this);
    if (view->drawnInACompositedPicture() != wasComposited)
        view->updateOpaquenessOfSubtree();
    view->updateWidgetGeometry();
    view->QWidget::setVisible(!view->m_hidden);
    const qsizetype at = m_subviews.indexOf(view);
    if (at + 1 < m_subviews.size())
        view->stackUnder(m_subviews[at + 1]);
    else
        view->raise();
    updateOverflow(view);
    view->markSubtreeNeedsLayout();
    setNeedsLayout();
    view->didMoveToSuperview();
    if (oldWindow != newWindow)
        notifyDidMoveToWindow(view);
    didAddSubview(view);
    if (auto* asWindow = dynamic_cast<UIWindow*>(this); view->closesForBackKey() || (asWindow && laidOverWindow(asWindow, view)))
        detail::noteLayerKind(view);
}

bool UIView::laidOverWindow(const UIWindow* window, const UIView* view)
{
    // The system's alert and keyboard windows, and the status bar's, which takes no touches,
    // hold no layers of the application's.
    if (window->isAlertOverlay() || detail::isKeyboardWindow(window) || !window->isUserInteractionEnabled())
        return false;
    if (dynamic_cast<const detail::ContainerView*>(view))
        return false; // what holds screens while they change places
    UIViewController* screen = view->viewController();
    const bool screensView = screen && screen->isViewLoaded() && screen->view() == view;
    return !screensView || !(screen == window->rootViewController() || screen->presentingViewController());
}

void UIView::setBackKeyClose(std::function<void()> close)
{
    m_backKeyClose = std::move(close);
    // Noted once it is shown somewhere, when its class is known (not while it is being made).
    if (m_backKeyClose && window())
        detail::noteLayerKind(this);
}

void UIView::closeForBackKey()
{
    // A copy: the action may delete this view.
    if (const std::function<void()> close = m_backKeyClose)
        close();
}

void UIView::moveToWindow(UIWindow* oldWindow, UIWindow* newWindow)
{
    if (oldWindow)
        oldWindow->viewWillLeave(this);
    std::function<void(UIView*)> notify = [&](UIView* node) {
        node->willMoveToWindow(newWindow);
        if (UIViewController* controller = node->ownViewController())
            detail::ViewControllerHooks::rootViewWillMoveToWindow(controller, newWindow);
        for (UIView* child : std::as_const(node->m_subviews))
            notify(child);
    };
    notify(this);
}

void UIView::restack()
{
    for (UIView* child : std::as_const(m_subviews))
        child->raise();
}

void UIView::bringSubviewToFront(UIView* view)
{
    if (view && view->m_superview == this)
        insertSubviewImpl(view, m_subviews.size());
}

void UIView::sendSubviewToBack(UIView* view)
{
    if (view && view->m_superview == this)
        insertSubviewImpl(view, 0);
}

void UIView::exchangeSubviews(qsizetype first, qsizetype second)
{
    if (first < 0 || second < 0 || first >= m_subviews.size() || second >= m_subviews.size())
        return;
    m_subviews.swapItemsAt(first, second);
    restack();
}

void UIView::removeFromSuperview()
{
    UIView* old = m_superview;
    if (!old)
        return;
    UIWindow* oldWindow = window();
    old->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow)
        moveToWindow(oldWindow, nullptr);
    old->m_subviews.removeOne(this);
    m_superview = nullptr;
    QWidget::setVisible(false);
    setParent(unattachedViews());
    old->updateOverflow(nullptr);
    old->setNeedsLayout();
    didMoveToSuperview();
    if (oldWindow)
        notifyDidMoveToWindow(this);
}

bool UIView::isDescendantOfView(const UIView* view) const
{
    for (const UIView* v = this; v; v = v->m_superview) {
        if (v == view)
            return true;
    }
    return false;
}

UIView* UIView::viewWithTag(int tag)
{
    if (m_tag == tag)
        return this;
    for (UIView* child : std::as_const(m_subviews)) {
        if (UIView* found = child->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

// MARK: appearance

void UIView::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    m_layer->m_hidden = hidden;
    // A widget without any parent is a window, and showing it would open one: only a view left
    // over at the application's end has none.
    if (m_superview || parentWidget())
        QWidget::setVisible(!hidden);
    if (!m_superview) {
        if (auto* asWindow = dynamic_cast<UIWindow*>(this)) {
            if (!hidden)
                UIApplication::sharedApplication()->windowShown(asWindow);
            asWindow->visibilityChanged(!hidden);
        }
    }
    if (hidden && isFirstResponder())
        resignFirstResponder();
    if (m_superview)
        m_superview->updateOverflow(nullptr);
}

void UIView::setAlpha(qreal alpha)
{
    const qreal old = m_layer->opacity();
    m_layer->m_opacity = float(std::clamp<qreal>(alpha, 0, 1));
    if (old != m_layer->m_opacity)
        animateChange(QStringLiteral("opacity"), old, double(m_layer->m_opacity));
}

void UIView::setBackgroundColor(const QColor& color)
{
    const QColor old = m_layer->backgroundColor();
    m_layer->m_backgroundColor = color.isValid() ? color : QColor(Qt::transparent);
    animateChange(QStringLiteral("backgroundColor"), old, m_layer->m_backgroundColor);
}

void UIView::setClipsToBounds(bool clips)
{
    m_layer->setMasksToBounds(clips);
    updateOverflow(nullptr);
}

QColor UIView::tintColor() const
{
    for (const UIView* v = this; v; v = v->m_superview) {
        if (v->m_tintColor.isValid())
            return v->m_tintColor;
    }
    return kDefaultTint;
}

void UIView::setTintColor(const QColor& color)
{
    m_tintColor = color;
    std::function<void(UIView*)> notify = [&](UIView* node) {
        node->tintColorDidChange();
        for (UIView* child : std::as_const(node->m_subviews)) {
            if (!child->m_tintColor.isValid())
                notify(child);
        }
    };
    notify(this);
}

// MARK: layout and drawing

void UIView::markSubtreeNeedsLayout()
{
    m_needsLayout = true;
    m_subtreeNeedsLayout = true;
    for (UIView* v = m_superview; v && !v->m_subtreeNeedsLayout; v = v->m_superview)
        v->m_subtreeNeedsLayout = true;
    detail::DisplayCycle::schedule();
}

void UIView::setNeedsLayout()
{
    markSubtreeNeedsLayout();
}

void UIView::layoutIfNeeded()
{
    if (!m_subtreeNeedsLayout)
        return;
    m_subtreeNeedsLayout = false;
    if (m_needsLayout) {
        m_needsLayout = false;
        UIViewController* controller = ownViewController();
        if (controller)
            detail::ViewControllerHooks::rootViewWillLayoutSubviews(controller);
        layoutSubviews();
        if (controller)
            detail::ViewControllerHooks::rootViewDidLayoutSubviews(controller);
    }
    // Copy: a layout may add or remove subviews.
    const QList<UIView*> children = m_subviews;
    for (UIView* child : children) {
        if (m_subviews.contains(child))
            child->layoutIfNeeded();
    }
}

void UIView::drawRect(QPainter&, const QRectF&)
{
}

QSizeF UIView::sizeThatFits(const QSizeF&) const
{
    return m_bounds.size();
}

void UIView::sizeToFit()
{
    const QSizeF size = sizeThatFits(m_bounds.size());
    const QRectF f = frame();
    setFrame(QRectF(f.topLeft(), size));
}

void UIView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF b = presentedBounds();
    painter.translate(m_paintOrigin - b.topLeft());
    m_layer->renderBackgroundAndContents(painter, b);
    painter.save();
    drawRect(painter, b);
    painter.restore();
    m_layer->renderSublayersAndBorder(painter, b);
}

QRect UIView::widgetRectForBoundsRect(const QRectF& rect) const
{
    return rect.translated(m_paintOrigin - presentedBounds().topLeft()).toAlignedRect();
}

QImage UIView::snapshotImage()
{
    if (UIWindow* w = window())
        w->layoutIfNeeded();
    const qreal scale = UIScreen::mainScreen()->scale();
    const QRectF b = m_bounds;
    QImage image((b.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Render the widget (with its subviews) so that the bounds land at the image's origin.
    render(&painter, (QPointF(0, 0) - m_paintOrigin).toPoint(), QRegion(QRect(m_paintOrigin.toPoint(), b.size().toSize())),
           QWidget::DrawChildren);
    painter.end();
    return image;
}

// MARK: coordinates and hit-testing

QPointF UIView::mapToSuperview(const QPointF& point) const
{
    const QPointF boundsCenter = m_bounds.center();
    return transform().map(point - boundsCenter) + m_center;
}

QPointF UIView::mapFromSuperview(const QPointF& point) const
{
    return transform().inverted().map(point - m_center) + m_bounds.center();
}

QPointF UIView::mapToScreen(const QPointF& point) const
{
    QPointF p = point;
    for (const UIView* v = this; v; v = v->m_superview)
        p = v->mapToSuperview(p);
    return p;
}

QPointF UIView::mapFromScreen(const QPointF& point) const
{
    QList<const UIView*> chain;
    for (const UIView* v = this; v; v = v->m_superview)
        chain.prepend(v);
    QPointF p = point;
    for (const UIView* v : chain)
        p = v->mapFromSuperview(p);
    return p;
}

QPointF UIView::convertPointToView(const QPointF& point, const UIView* view) const
{
    if (!view)
        view = window();
    const QPointF screen = mapToScreen(point);
    return view ? view->mapFromScreen(screen) : screen;
}

QPointF UIView::convertPointFromView(const QPointF& point, const UIView* view) const
{
    if (!view)
        view = window();
    const QPointF screen = view ? view->mapToScreen(point) : point;
    return mapFromScreen(screen);
}

QRectF UIView::convertRectToView(const QRectF& rect, const UIView* view) const
{
    const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()};
    QPolygonF mapped;
    for (const QPointF& c : corners)
        mapped << convertPointToView(c, view);
    return mapped.boundingRect();
}

QRectF UIView::convertRectFromView(const QRectF& rect, const UIView* view) const
{
    const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()};
    QPolygonF mapped;
    for (const QPointF& c : corners)
        mapped << convertPointFromView(c, view);
    return mapped.boundingRect();
}

UIView* UIView::hitTest(const QPointF& point, UIEvent* event)
{
    if (m_hidden || !m_userInteractionEnabled || alpha() < 0.01 || m_layer->hasAnimationsBlockingInteraction())
        return nullptr;
    if (!pointInside(point, event))
        return nullptr;
    for (qsizetype i = m_subviews.size() - 1; i >= 0; --i) {
        UIView* child = m_subviews[i];
        if (UIView* hit = child->hitTest(child->mapFromSuperview(point), event))
            return hit;
    }
    return this;
}

bool UIView::pointInside(const QPointF& point, UIEvent*) const
{
    return point.x() >= m_bounds.left() && point.x() < m_bounds.right() && point.y() >= m_bounds.top() &&
           point.y() < m_bounds.bottom();
}

// MARK: responders

UIResponder* UIView::nextResponder() const
{
    if (m_controller)
        return m_controller;
    return m_superview;
}

UIViewController* UIView::viewController() const
{
    for (UIResponder* r = nextResponder(); r; r = r->nextResponder()) {
        if (UIViewController* controller = r->asViewController())
            return controller;
    }
    return nullptr;
}

bool UIView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    UIWindow* w = window();
    if (!w || !canBecomeFirstResponder())
        return false;
    return w->makeFirstResponder(this);
}

bool UIView::resignFirstResponder()
{
    if (UIWindow* w = window())
        w->firstResponderResigned(this);
    return true;
}

bool UIView::isFirstResponder() const
{
    const UIWindow* w = window();
    return w && w->firstResponder() == this;
}

bool UIView::endEditing(bool force)
{
    UIWindow* w = window();
    UIView* first = w ? w->firstResponder() : nullptr;
    if (!first || !first->isDescendantOfView(this))
        return true;
    if (!force && !first->canResignFirstResponder())
        return false;
    return first->resignFirstResponder() || force;
}

// MARK: gesture recognizers

void UIView::addGestureRecognizer(UIGestureRecognizer* recognizer)
{
    if (!recognizer || recognizer->view() == this)
        return;
    if (UIView* old = recognizer->view())
        old->removeGestureRecognizer(recognizer);
    recognizer->attachToView(this);
}

void UIView::removeGestureRecognizer(UIGestureRecognizer* recognizer)
{
    if (!recognizer || recognizer->view() != this)
        return;
    recognizer->attachToView(nullptr);
    recognizer->deleteLater();
}

QList<UIGestureRecognizer*> UIView::gestureRecognizers() const
{
    QList<UIGestureRecognizer*> list;
    for (QObject* child : children()) {
        if (auto* recognizer = dynamic_cast<UIGestureRecognizer*>(child); recognizer && recognizer->view() == this)
            list << recognizer;
    }
    return list;
}

bool UIView::gestureRecognizerShouldBegin(UIGestureRecognizer*)
{
    return true;
}
