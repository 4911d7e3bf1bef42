#include "uikit/detail/TransitionOverlay.h"

#include "uikit/UIView.h"

#include <QPainter>

namespace detail {

QPointer<TransitionOverlay> TransitionOverlay::begin(UIView* view, const CATransition& transition)
{
    // A view waiting for a superview is drawn nowhere.
    QWidget* parent = view->parentWidget();
    if (!parent || (!view->superview() && !view->window()))
        return nullptr;
    auto* overlay = new TransitionOverlay(view, view->snapshotImage(), transition);
    overlay->setParent(parent);
    overlay->setGeometry(view->geometry());
    overlay->raise();
    overlay->show();
    return overlay;
}

TransitionOverlay::TransitionOverlay(UIView* view, QImage snapshot, const CATransition& transition)
    : m_view(view), m_snapshot(std::move(snapshot)), m_type(transition.type), m_subtype(transition.subtype)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TransitionOverlay::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void TransitionOverlay::paintEvent(QPaintEvent*)
{
    if (!m_view)
        return;
    QPainter painter(this);
    const QSizeF size = m_view->bounds().size();
    QPointF shift;
    if (m_type == CATransition::Type::Push || m_type == CATransition::Type::Reveal) {
        switch (m_subtype) {
        case CATransition::Subtype::FromRight:
            shift = {-size.width() * m_progress, 0};
            break;
        case CATransition::Subtype::FromLeft:
            shift = {size.width() * m_progress, 0};
            break;
        case CATransition::Subtype::FromTop:
            shift = {0, size.height() * m_progress};
            break;
        case CATransition::Subtype::FromBottom:
            shift = {0, -size.height() * m_progress};
            break;
        }
    }
    if (m_type == CATransition::Type::Fade)
        painter.setOpacity(1.0 - m_progress);
    // The view's bounds start at its paint origin inside the widget this overlay copies.
    const QPointF origin = m_view->m_paintOrigin;
    painter.setClipRect(QRectF(origin, size));
    painter.drawImage(origin + shift, m_snapshot);
}

} // namespace detail
