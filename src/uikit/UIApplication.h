#pragma once

#include <QList>
#include <QRectF>

class UIWindow;

enum class UIStatusBarStyle { Default, LightContent };

// The application's windows and the simulated status bar.
class UIApplication {
public:
    static UIApplication* sharedApplication();

    UIWindow* keyWindow() const { return m_keyWindow; }
    // The application's windows, back to front (the system's own alert window while it shows
    // an alert, the status bar's and the keyboard's not).
    QList<UIWindow*> windows() const;
    // Every window back to front, the status bar's and the keyboard's included.
    const QList<UIWindow*>& allWindows() const { return m_windows; }

    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden);
    UIStatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(UIStatusBarStyle style);
    // 20 points at the top, or empty while hidden.
    QRectF statusBarFrame() const;

    // Whether the screen is kept from dimming and locking (while a voice message records). The
    // desktop has no idle lock, so it is only remembered.
    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }

    // Whether the phone's keyboard is drawn over the bottom of the screen while a text input is
    // first responder. Off by default: the desktop's keyboard types, and the keyboard's
    // notifications still come, with frames of no height. Set it before the first text input.
    bool drawsPhoneKeyboard() const;
    void setDrawsPhoneKeyboard(bool draws);

    // Runs the pending layout passes of every window (the display cycle does this once per
    // turn of the main queue; touches and snapshots do it first).
    void layoutAllWindows();

private:
    friend class UIWindow;
    friend class UIView;
    UIApplication() = default;

    void registerWindow(UIWindow* window);
    void unregisterWindow(UIWindow* window);
    void windowShown(UIWindow* window);
    void setKeyWindow(UIWindow* window);
    void restackWindows();
    void ensureStatusBar();

    QList<UIWindow*> m_windows;        // not owned
    UIWindow* m_keyWindow = nullptr;   // not owned
    UIWindow* m_statusBarWindow = nullptr; // owned through the display widget
    quint64 m_showCounter = 0;
    bool m_statusBarHidden = false;
    bool m_idleTimerDisabled = false;
    UIStatusBarStyle m_statusBarStyle = UIStatusBarStyle::Default;
};
