#pragma once

#include "uikit/ControlStateValues.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"

#include <QList>

// A row of segments with titles or images, one of them selected: outlined and filled in the
// tint colour. Lifting the finger on another enabled segment selects it and sends
// value-changed; a momentary control shows the press only.
class UISegmentedControl : public UIControl {
public:
    static constexpr int NoSegment = -1;

    struct TextAttributes {
        QFont font;
        QColor color; // invalid: the tint (white on the selected segment)
    };

    explicit UISegmentedControl(const QStringList& titles = {}, const QRectF& frame = QRectF());

    int numberOfSegments() const { return int(m_segments.size()); }
    void insertSegmentWithTitle(const QString& title, int index);
    void insertSegmentWithImage(const UIImage& image, int index);
    void removeSegmentAtIndex(int index);
    void removeAllSegments();
    void setTitle(const QString& title, int segment);
    QString titleForSegmentAtIndex(int segment) const;
    void setImage(const UIImage& image, int segment);
    UIImage imageForSegmentAtIndex(int segment) const;
    // 0 shares the free width equally.
    void setWidth(qreal width, int segment);
    qreal widthForSegmentAtIndex(int segment) const;
    void setEnabled(bool enabled, int segment);
    bool isEnabledForSegmentAtIndex(int segment) const;
    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool momentary) { m_momentary = momentary; }
    void setTitleTextAttributes(const TextAttributes& attributes, UIControlState state);
    void setBackgroundImage(const UIImage& image, UIControlState state);

    // The rectangle of a segment in bounds coordinates.
    QRectF segmentRect(int segment) const;
    int segmentAtPoint(const QPointF& point) const;

    using UIControl::setEnabled;
    QSizeF sizeThatFits(const QSizeF& size) const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    bool beginTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void cancelTrackingWithEvent(UIEvent* event) override;

protected:
    // Draws one segment; subclasses may draw their own.
    virtual void drawSegment(QPainter& painter, int segment, const QRectF& rect, UIControlState state);

private:
    struct Segment {
        QString title;
        UIImage image;
        qreal width = 0;
        bool enabled = true;
    };
    TextAttributes attributesFor(UIControlState state) const;

    QList<Segment> m_segments;
    int m_selected = NoSegment;
    int m_pressed = NoSegment;
    bool m_momentary = false;
    ControlStateValues<TextAttributes> m_textAttributes;
    ControlStateValues<UIImage> m_backgroundImages;
};
