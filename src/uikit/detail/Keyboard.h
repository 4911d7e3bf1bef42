#pragma once

#include <QPointer>
#include <QRectF>

class UIWindow;

namespace detail {

class KeyboardView;

// The simulated keyboard, announced by the platform's keyboard notifications with its frames
// in their userInfo while a text input of the key window is first responder. The desktop's own
// keyboard types, so by default nothing is drawn: the notifications come at once, with frames
// of no height at the bottom of the screen. Drawn (the phone's look), it is a 216-point panel
// of key caps that slides up.
class Keyboard {
public:
    static Keyboard& instance();

    bool isDrawn() const { return m_drawn; }
    // Set before a text input first takes the keyboard.
    void setDrawn(bool drawn) { m_drawn = drawn; }

    // Focus moving between two text inputs: the first one's resignation keeps the keyboard.
    void setTransferring(bool transferring) { m_transferring = transferring; }
    void firstResponderChanged(UIWindow* window);

    bool isVisible() const { return m_visible; }
    // The frame when shown (screen coordinates).
    static QRectF shownFrame();
    static QRectF hiddenFrame();
    static constexpr double kAnimationDuration = 0.25;

    UIWindow* window() const;

private:
    Keyboard() = default;
    void show();
    void hide();
    void ensureWindow();

    QPointer<UIWindow> m_window; // owned through the display widget
    KeyboardView* m_view = nullptr;
    bool m_visible = false;
    bool m_transferring = false;
    bool m_drawn = false;
};

bool isKeyboardWindow(const UIWindow* window);

} // namespace detail
