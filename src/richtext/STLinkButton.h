#pragma once

#include "richtext/STElement.h"

#include "uikit/UIButton.h"

#include "platform/NotificationCenter.h"

// A transparent button over a link, topic or mentioned name that shows a rounded highlight
// while pressed. The pieces of a wrapped link are buttons of the same element: pressing one
// lights them all ("kSTLinkButtonDidHighlightNotification"), and they go dark together.
class STLinkButton : public UIButton {
public:
    static inline const QString kSTLinkButtonDidHighlightNotification = QStringLiteral("kSTLinkButtonDidHighlightNotification");
    static inline const QString kHighlightedKey = QStringLiteral("Highlighted");
    static inline const QString kElementKey = QStringLiteral("ELEMENT");

    explicit STLinkButton(const QRectF& frame = QRectF());

    const std::shared_ptr<STLinkElement>& element() const { return m_element; }
    void setElement(std::shared_ptr<STLinkElement> element) { m_element = std::move(element); }
    // Free for the creator's use.
    QString url;
    qreal cornerRadius = 0;
    QColor highlightColor;

    // Applies and redraws, then tells the other pieces of the same link.
    void setHighlighted(bool highlighted) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void setup();
    void highlightNotification(const platform::Notification& notification);

    std::shared_ptr<STLinkElement> m_element;
    platform::ObserverToken m_highlightObservation;
};
