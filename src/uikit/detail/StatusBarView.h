#pragma once

#include "uikit/UIView.h"

class UIWindow;

namespace detail {

// The simulated status bar: carrier, time of the shared clock and battery over the top 20
// points, dark or light as the application's status-bar style says. It takes no touches.
class StatusBarView final : public UIView {
public:
    StatusBarView();
    void drawRect(QPainter& painter, const QRectF& rect) override;
};

// The status bar's window (at the status-bar level), created hidden.
UIWindow* createStatusBarWindow();

} // namespace detail
