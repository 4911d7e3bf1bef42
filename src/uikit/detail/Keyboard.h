#pragma once

#include <QPointer>
#include <QRectF>

class UIWindow;

namespace detail {

class KeyboardView;

// The simulated keyboard: a 216-point panel that slides up while a text input of the key
// window is first responder, announced by the platform's keyboard notifications with its
// frames in their userInfo.
class Keyboard {
public:
    static Keyboard& instance();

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
};

bool isKeyboardWindow(const UIWindow* window);

} // namespace detail
