#pragma once

#include "uikit/UIView.h"

#include "platform/Timer.h"

class UIWindow;

namespace detail {

// The simulated status bar: carrier, time of the shared clock and battery over the top 20
// points, dark or light as the application's status-bar style says. It takes no touches. It
// draws itself again as each minute of the clock begins, so an idle screen shows the time.
class StatusBarView final : public UIView {
public:
    StatusBarView();
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    // Arms the timer for the start of the clock's next minute.
    void followTheMinute();

    platform::Timer m_minuteTimer;
};

// The status bar's window (at the status-bar level), created hidden.
UIWindow* createStatusBarWindow();

} // namespace detail
