#pragma once

#include <QWidget>

namespace detail {

// The phone's screen on the desktop: a fixed-size top-level widget in which the windows
// stack. It turns Qt's mouse and touch input into touches, the wheel into scrolling and the
// back keys (Escape, Alt+Left) into going back, and lays out pending views before it paints.
// The back keys are taken before whichever of its widgets has the focus sees them, a web
// page's view included, which would otherwise keep them.
class ScreenHost final : public QWidget {
public:
    explicit ScreenHost(const QSize& size);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_mouseDown = false;
};

} // namespace detail
