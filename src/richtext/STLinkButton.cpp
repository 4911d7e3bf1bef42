#include "richtext/STLinkButton.h"

#include <QPainter>
#include <QPainterPath>

Q_DECLARE_METATYPE(std::shared_ptr<STLinkElement>)

STLinkButton::STLinkButton(const QRectF& frame) : UIButton(UIButtonType::Custom, frame)
{
    setup();
}

void STLinkButton::setup()
{
    setUserInteractionEnabled(true);
    setEnabled(true);
    setOpaque(false);
    m_highlightObservation = platform::NotificationCenter::defaultCenter().addObserver(
        kSTLinkButtonDidHighlightNotification,
        [this](const platform::Notification& notification) { highlightNotification(notification); });
}

void STLinkButton::setHighlighted(bool highlighted)
{
    UIButton::setHighlighted(highlighted);
    setNeedsDisplay();
    if (!m_element)
        return;
    platform::NotificationCenter::defaultCenter().post(
        kSTLinkButtonDidHighlightNotification, std::any(),
        {{kHighlightedKey, highlighted}, {kElementKey, QVariant::fromValue(m_element)}}, this);
}

void STLinkButton::highlightNotification(const platform::Notification& notification)
{
    if (notification.sender == this || !m_element)
        return;
    const auto element = notification.userInfo.value(kElementKey).value<std::shared_ptr<STLinkElement>>();
    if (element != m_element)
        return;
    // The base's setter: a peer's state is applied without telling the others again.
    UIButton::setHighlighted(notification.userInfo.value(kHighlightedKey).toBool());
    setNeedsDisplay();
}

void STLinkButton::drawRect(QPainter& painter, const QRectF&)
{
    if (!isHighlighted() || !highlightColor.isValid())
        return;
    QPainterPath path;
    path.addRoundedRect(contentRectForBounds(bounds()), cornerRadius, cornerRadius);
    painter.fillPath(path, highlightColor);
}
