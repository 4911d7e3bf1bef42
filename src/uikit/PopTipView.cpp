#include "uikit/PopTipView.h"

#include "uikit/UITapGestureRecognizer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr double kFadeDuration = 0.2;

} // namespace

PopTipView::PopTipView(UIView* contentView)
    : UIView(QRectF())
    , m_contentView(contentView)
{
    setBackgroundColor(Qt::transparent);
    if (contentView)
        addSubview(contentView);
    auto* tap = new UITapGestureRecognizer([this](UIGestureRecognizer* recognizer) {
        // Taps inside the content belong to the content.
        const QPointF point = recognizer->locationInView(this);
        if (m_contentView && m_contentView->frame().contains(point))
            return;
        userTapped();
    });
    tap->setCancelsTouchesInView(false);
    addGestureRecognizer(tap);
}

PopTipView::~PopTipView() = default;

void PopTipView::setBackgroundColour(const QColor& colour)
{
    m_bubbleColour = colour;
    setNeedsDisplay();
}

void PopTipView::presentPointingAtView(UIView* target, UIView* container, bool animated)
{
    if (!target || !container)
        return;
    const QSizeF content = m_contentView ? m_contentView->frame().size() : QSizeF();
    const QSizeF bubble(content.width() + 2 * kPadding, content.height() + 2 * kPadding + kArrowHeight);
    const QRectF targetFrame(target->convertPointToView(QPointF(0, 0), container), target->frame().size());
    // Above the target when it fits there, else below.
    m_pointsDown = targetFrame.top() - bubble.height() >= 0;
    const double tipX = targetFrame.center().x();
    const double x = std::clamp(tipX - bubble.width() / 2, 0.0, std::max(0.0, container->bounds().width() - bubble.width()));
    const double y = m_pointsDown ? targetFrame.top() - bubble.height() : targetFrame.bottom();
    m_arrowTip = QPointF(tipX, m_pointsDown ? targetFrame.top() : targetFrame.bottom());
    m_arrowX = tipX - x;
    setFrame(QRectF(QPointF(x, y), bubble));
    if (m_contentView)
        m_contentView->setFrame(QRectF(QPointF(kPadding, kPadding + (m_pointsDown ? 0 : kArrowHeight)), content));
    container->addSubview(this);
    // The back key dismisses it as a person's tap does, so the owner hears of it.
    setBackKeyClose([this] { userTapped(); });
    if (animated) {
        setAlpha(0);
        UIView::animate(kFadeDuration, [this] { setAlpha(1); });
    }
}

void PopTipView::dismissAnimated(bool animated)
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    setBackKeyClose({}); // going: the next key press is for what lies beneath
    if (!animated) {
        removeFromSuperview();
        deleteLater();
        return;
    }
    QPointer<PopTipView> guard(this);
    UIView::animate(kFadeDuration, [this] { setAlpha(0); }, [guard](bool) {
        if (guard) {
            guard->removeFromSuperview();
            guard->deleteLater();
        }
    });
}

void PopTipView::userTapped()
{
    if (m_dismissing)
        return;
    std::function<void(PopTipView*)> dismissed = m_dismissedByUser;
    dismissAnimated(true);
    if (dismissed)
        dismissed(this);
}

void PopTipView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF all = bounds();
    const QRectF body = m_pointsDown ? all.adjusted(0, 0, 0, -kArrowHeight) : all.adjusted(0, kArrowHeight, 0, 0);
    QPainterPath path;
    path.addRoundedRect(body, kCornerRadius, kCornerRadius);
    QPainterPath arrow;
    const double tipY = m_pointsDown ? all.bottom() : all.top();
    const double baseY = m_pointsDown ? body.bottom() : body.top();
    arrow.moveTo(m_arrowX - kArrowHeight, baseY);
    arrow.lineTo(m_arrowX, tipY);
    arrow.lineTo(m_arrowX + kArrowHeight, baseY);
    arrow.closeSubpath();
    path = path.united(arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(m_bubbleColour);
    painter.drawPath(path);
}
