#include "uikit/detail/StatusBarView.h"

#include "uikit/UIApplication.h"
#include "uikit/UIFont.h"
#include "uikit/UIWindow.h"

#include "platform/Clock.h"

#include <QPainter>

namespace detail {

StatusBarView::StatusBarView() : UIView(QRectF(0, 0, 320, 20))
{
    setUserInteractionEnabled(false);
    followTheMinute();
}

void StatusBarView::followTheMinute()
{
    constexpr qint64 kMinuteMs = 60'000;
    const qint64 intoMinute = platform::Clock::shared().nowMSecsSinceEpoch() % kMinuteMs;
    // The timer goes with this view, and its block with it.
    m_minuteTimer.start(platform::DispatchQueue::main(), std::chrono::milliseconds(kMinuteMs - intoMinute), false, [this] {
        setNeedsDisplay();
        followTheMinute();
    });
}

void StatusBarView::drawRect(QPainter& painter, const QRectF& rect)
{
    const bool light = UIApplication::sharedApplication()->statusBarStyle() == UIStatusBarStyle::LightContent;
    const QColor ink = light ? QColor(Qt::white) : QColor(Qt::black);
    painter.setPen(ink);
    painter.setFont(UIFont::systemFontOfSize(12));
    painter.drawText(rect.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("中国移动"));
    QFont bold = UIFont::boldSystemFontOfSize(12);
    painter.setFont(bold);
    painter.drawText(rect, Qt::AlignCenter, platform::Clock::shared().now().toLocalTime().toString(QStringLiteral("HH:mm")));
    // A full battery.
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF battery(rect.right() - 32, 6, 22, 9);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(battery, 2, 2);
    painter.fillRect(battery.adjusted(1.5, 1.5, -1.5, -1.5), ink);
    painter.fillRect(QRectF(battery.right() + 1, 9, 1.5, 3), ink);
}

UIWindow* createStatusBarWindow()
{
    auto* window = new UIWindow(QRectF(0, 0, 320, 20));
    window->setWindowLevel(UIWindowLevelStatusBar);
    window->setUserInteractionEnabled(false);
    window->addSubview(new StatusBarView);
    return window;
}

} // namespace detail
