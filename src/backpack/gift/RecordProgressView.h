#pragma once

#include "uikit/UIView.h"

class UIImageView;

// The ring around the hold-to-talk button: an arc from the top, clockwise, as far as the
// recording has come, and a small light at its end. Main thread.
class RecordProgressView : public UIView {
public:
    static inline const QColor kArcColor = QColor(102, 186, 127);

    explicit RecordProgressView(const QRectF& frame);

    double percent() const { return m_percent; }
    UIImageView* lighterLayer() const { return m_lighterLayer; }

    // A fraction from 0 to 1 of the ring.
    void updatePlayerPercent(double fraction);
    // The light's centre at the angle (radians, clockwise from the top).
    void moveLightToPosition(double angle);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    double m_percent = 0;
    UIImageView* m_lighterLayer = nullptr; // owned as a subview
};
