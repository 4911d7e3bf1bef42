#pragma once

#include "uikit/UIView.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

// Where a badge sits on the view it is positioned against.
enum class BadgeViewAlignment {
    TopLeft,
    TopRight,
    TopCenter,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomRight,
    BottomCenter,
    Center,
};

// A small counter pill (red with a white stroke and white text) placed on the corner or edge of
// its superview, or of a given frame in the superview's coordinates, moved by a position
// adjustment. It takes no touches; an empty text hides nothing by itself (setNotifyNum() does).
class BadgeView : public UIView {
public:
    explicit BadgeView(UIView* parent = nullptr, BadgeViewAlignment alignment = BadgeViewAlignment::TopRight);

    QString badgeText() const { return m_text; }
    void setBadgeText(const QString& text);
    QFont badgeTextFont() const { return m_font; }
    void setBadgeTextFont(const QFont& font);
    QColor badgeTextColor() const { return m_textColor; }
    void setBadgeTextColor(const QColor& color);
    QColor badgeBackgroundColor() const { return m_backgroundColor; }
    void setBadgeBackgroundColor(const QColor& color);
    // A gloss over the upper half of the pill; none (an invalid colour) draws none.
    QColor badgeOverlayColor() const { return m_overlayColor; }
    void setBadgeOverlayColor(const QColor& color);
    QColor badgeStrokeColor() const { return m_strokeColor; }
    void setBadgeStrokeColor(const QColor& color);
    qreal badgeStrokeWidth() const { return m_strokeWidth; }
    void setBadgeStrokeWidth(qreal width);
    BadgeViewAlignment badgeAlignment() const { return m_alignment; }
    void setBadgeAlignment(BadgeViewAlignment alignment);
    QPointF badgePositionAdjustment() const { return m_positionAdjustment; }
    void setBadgePositionAdjustment(const QPointF& adjustment);
    // The frame (in the superview's coordinates) to position against; empty: the superview.
    QRectF frameToPositionInRelationWith() const { return m_relativeFrame; }
    void setFrameToPositionInRelationWith(const QRectF& frame);

    // How far the pill is drawn inside the frame (room for the stroke).
    virtual qreal marginToDrawInside() const;
    // The text's size in the badge font, on one line.
    virtual QSizeF sizeOfTextForCurrentSettings() const;

    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

protected:
    // The size of the reference the badge is placed on.
    QSizeF referenceSize() const;

private:
    void changed();

    QString m_text;
    QFont m_font;
    QColor m_textColor = Qt::white;
    QColor m_backgroundColor = QColor(255, 59, 48);
    QColor m_overlayColor;
    QColor m_strokeColor = Qt::white;
    qreal m_strokeWidth = 2;
    BadgeViewAlignment m_alignment;
    QPointF m_positionAdjustment;
    QRectF m_relativeFrame;
};

// The unread count on a badge: below 1 hides it (text "0"); 1 to 99 shows the number; from 100
// on "99+" (style 0) or "N" (style 1).
void setNotifyNum(BadgeView* badge, qint64 number, int style = 0);
