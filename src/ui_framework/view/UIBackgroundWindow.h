#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIWindow.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

// The shared window the framework's sheets live in: at status-bar level over the key window,
// it dims what lies beneath while it holds a view, takes the key on the first view and gives it
// back to the window that had it once emptied. Main thread only.
class UIBackgroundWindow final : public UIWindow {
public:
    static UIBackgroundWindow* sharedInstance();

    UIWindow* previousKeyWindow() const { return m_previousKeyWindow.data(); }
    // Shown once behind the next view added, then cleared.
    const UIImage& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const UIImage& image) { m_backgroundImage = image; }
    // A dark radial vignette over the dimming, when no background image is set.
    bool vignetteBackground() const { return m_vignetteBackground; }
    void setVignetteBackground(bool vignette);

    // Adds the view on top, showing the window (see-through, to be faded in) when it was hidden.
    void addToMainWindow(UIView* view);
    // Removes (and deletes) the view and every other one; the window hides and the previous key
    // window becomes key again.
    void removeView(UIView* view);
    // Turns see-through and stops taking touches when only the view (and a background picture
    // under it) is left.
    void reduceAlphaIfEmpty();
    // Fits the window to the screen in the status bar's orientation (the application stands
    // upright, so this is the screen's bounds).
    void setRotation();

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    UIBackgroundWindow();

    QPointer<UIWindow> m_previousKeyWindow;
    UIImage m_backgroundImage;
    bool m_vignetteBackground = false;
    platform::ObserverToken m_orientationChanges;
};
