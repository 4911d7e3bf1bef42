#pragma once

#include "ui_framework/view/ZqBaseView.h"
#include "ui_framework/view/ZqMeterView.h"

#include "platform/Timer.h"

#include <functional>

class UILabel;

// A meter over its whole area with the value, a slash and the maximum written inside it. An
// animated change counts the shown number towards the new value in step with the bar (about
// 500 steps of ceil(distance / 500), then single steps); when the number shown reaches the
// maximum or 0 the block is called, with which a level bar moves on to its next level.
class ZqHorizontalProgressView : public ZqBaseView {
public:
    explicit ZqHorizontalProgressView(const QRectF& frame = QRectF(), std::optional<QPainterPath> shape = std::nullopt,
                                      int gravity = 0);

    ZqMeterView* meterView() const { return m_meterView; }
    UILabel* leftLabel() const { return m_leftLabel; }
    UILabel* rightLabel() const { return m_rightLabel; }

    QColor trackTintColor() const { return m_meterView->trackTintColor(); }
    void setTrackTintColor(const QColor& color) { m_meterView->setTrackTintColor(color); }
    QColor progressTintColor() const { return m_meterView->progressTintColor(); }
    void setProgressTintColor(const QColor& color) { m_meterView->setProgressTintColor(color); }
    double animationDuration() const { return m_meterView->animationDuration(); }
    void setAnimationDuration(double seconds) { m_meterView->setAnimationDuration(seconds); }
    void setShape(std::optional<QPainterPath> shape) { m_meterView->setShape(std::move(shape)); }

    // The value of the last call, limited to its maximum, and that maximum.
    quint64 current() const { return m_current; }
    quint64 max() const { return m_max; }
    // The number shown while a count runs.
    quint64 valueLabelCurrentValue() const { return m_valueLabelCurrentValue; }
    bool isCounting() const { return m_valueLabelUpdateTimer.isActive(); }

    void setProgressChangedBlock(std::function<void()> block) { m_progressChangedBlock = std::move(block); }

    // Shows `value` of `maxValue`; a new call counts from the previous call's value, not from
    // the number shown at that moment.
    void setCurrentValue(quint64 value, quint64 maxValue, bool animated = false);
    void stopCurrentAnimation();

private:
    void commonInitWithFrame(const QRectF& frame);
    void onValueLabelUpdateTimer();
    void progressChanged();

    ZqMeterView* m_meterView; // owned as a subview; holds both labels
    UILabel* m_leftLabel;
    UILabel* m_rightLabel;
    quint64 m_current = 0;
    quint64 m_max = 0;
    std::function<void()> m_progressChangedBlock;
    quint64 m_valueLabelCurrentValue = 0;
    qint64 m_valueLabelProgressPercentDifference = 0;
    qint16 m_multiple = 1;
    quint64 m_countGeneration = 0; // a new count or a stop moves it on
    platform::Timer m_valueLabelUpdateTimer; // last: stopped before the rest goes
};
