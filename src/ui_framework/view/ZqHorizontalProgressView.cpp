#include "ui_framework/view/ZqHorizontalProgressView.h"

#include "platform/DispatchQueue.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// The count's first phase takes about this many steps, whatever the distance.
constexpr qint64 kCountSteps = 500;

UILabel* makeValueLabel(const QRectF& frame, const QString& text, NSTextAlignment alignment)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(11));
    label->setTextColor(Qt::white);
    label->setText(text);
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

ZqHorizontalProgressView::ZqHorizontalProgressView(const QRectF& frame, std::optional<QPainterPath> shape, int gravity)
    : ZqBaseView(frame)
{
    m_meterView = new ZqMeterView(QRectF(0, 0, frame.width(), frame.height()), std::move(shape), gravity);
    addSubview(m_meterView);
    commonInitWithFrame(frame);
}

void ZqHorizontalProgressView::commonInitWithFrame(const QRectF& frame)
{
    const qreal W = frame.width();
    const qreal H = frame.height();
    m_leftLabel = makeValueLabel(QRectF(0, 0, W / 2 - 2, H), QStringLiteral("0"), NSTextAlignment::Right);
    m_rightLabel = makeValueLabel(QRectF(W / 2 - 2, 0, W / 2 + 2, H), QStringLiteral("/0"), NSTextAlignment::Left);
    m_meterView->addSubview(m_leftLabel);
    m_meterView->addSubview(m_rightLabel);
}

void ZqHorizontalProgressView::setCurrentValue(quint64 value, quint64 maxValue, bool animated)
{
    m_meterView->setProgress(maxValue == 0 ? 0.0 : double(value) / double(maxValue), animated);
    stopCurrentAnimation();
    const quint64 shown = std::min(value, maxValue);
    if (animated) {
        const qint64 difference = qint64(shown) - qint64(m_current);
        m_valueLabelProgressPercentDifference = difference;
        m_valueLabelCurrentValue = m_current;
        const qint64 distance = std::abs(difference);
        m_multiple = qint16(std::min<qint64>((distance + kCountSteps - 1) / kCountSteps, 0x7fff));
        if (difference != 0) {
            const double seconds = animationDuration() * double(m_multiple) / double(distance);
            // The clock counts whole milliseconds; a shorter tick would spin.
            const auto interval = std::max(std::chrono::milliseconds(1),
                                           std::chrono::milliseconds(std::llround(seconds * 1000)));
            m_valueLabelUpdateTimer.start(platform::DispatchQueue::main(), interval, true,
                                          [this] { onValueLabelUpdateTimer(); });
        }
    } else {
        m_leftLabel->setText(QString::number(shown));
        if (shown == maxValue)
            progressChanged();
    }
    m_current = shown;
    m_max = maxValue;
    m_rightLabel->setText(QStringLiteral("/") + QString::number(maxValue));
}

void ZqHorizontalProgressView::stopCurrentAnimation()
{
    m_valueLabelUpdateTimer.stop();
    ++m_countGeneration;
}

void ZqHorizontalProgressView::onValueLabelUpdateTimer()
{
    if (m_valueLabelProgressPercentDifference > 0) {
        m_valueLabelProgressPercentDifference -= m_multiple;
        m_valueLabelCurrentValue += quint64(m_multiple);
    } else {
        m_valueLabelProgressPercentDifference += m_multiple;
        m_valueLabelCurrentValue -= quint64(m_multiple);
    }
    m_leftLabel->setText(QString::number(m_valueLabelCurrentValue));
    if (m_valueLabelCurrentValue == m_max || m_valueLabelCurrentValue == 0) {
        const quint64 generation = m_countGeneration;
        progressChanged();
        // The block set a new value: that call owns the count now.
        if (generation != m_countGeneration)
            return;
    }
    if (m_valueLabelCurrentValue == m_current) {
        stopCurrentAnimation();
        return;
    }
    const quint64 gap = m_valueLabelCurrentValue > m_current ? m_valueLabelCurrentValue - m_current
                                                             : m_current - m_valueLabelCurrentValue;
    if (m_multiple != 1 && gap <= quint64(m_multiple))
        m_multiple = 1;
}

void ZqHorizontalProgressView::progressChanged()
{
    // The block may set a new value, which restarts the count; keep it alive while it runs.
    if (auto block = m_progressChangedBlock)
        block();
}
