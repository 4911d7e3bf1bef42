#pragma once

#include "uikit/UIView.h"

#include "platform/Timer.h"

#include <chrono>

// The round playback view of voice clips on the roaming history page: a play button ringed by
// the share of the clip played, growing clockwise from the top; 0.1 s after the ring closes
// (still at 100) it gives way to the plain voice symbol (`percent` 101). Main thread only.
class ChatAudioContentView : public UIView {
public:
    static constexpr std::chrono::milliseconds kFinishPause{100};
    static inline const QColor kRingColor{111, 205, 247};

    explicit ChatAudioContentView(const QRectF& frame = QRectF());

    qint64 percent() const { return m_percent; }
    // The fraction played: `percent` becomes its hundredfold, cut towards zero.
    void updatePlayerPercent(double fraction);

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    qint64 m_percent = 0;
    platform::Timer m_finishTimer;
};
