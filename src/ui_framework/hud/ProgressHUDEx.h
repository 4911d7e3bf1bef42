#pragma once

#include <QString>

class HUDPanelView;

// The message overlay: one panel per window, reused by every message, showing a text for a
// given time. A delay of 0 leaves it up until hide(). Main thread only.
class ProgressHUDEx {
public:
    static ProgressHUDEx& instance();

    // The text as the label, without spinner; hidden after `seconds` when above 0.
    void showMsg(const QString& text, double autoHideSeconds);
    // The text as a bold 14-point details line, without spinner.
    void showDetailMsg(const QString& text, double autoHideSeconds);
    // The text as the label, with or without the spinner.
    void showMsg(const QString& text, bool withIndicator, double autoHideSeconds);
    void hide(bool animated);
    void hide(bool animated, double delaySeconds);

    // The window's message overlay: the first overlay panel among its subviews (whichever
    // made it), else a new text panel that stays in the window for later messages. None
    // without a window.
    static HUDPanelView* findHud();

private:
    ProgressHUDEx() = default;
    void present(HUDPanelView* hud, double autoHideSeconds);
};
