#pragma once

#include "ui_framework/hud/HUDPanelView.h"

#include <QPointer>
#include <QString>

class UIView;

// The one loading overlay of a welcome screen: shown over the host view with a text, or, while
// it shows, only its text changed; hidden at once, without animation. Main thread.
class WelcomeMaskView {
public:
    void show(UIView* host, const QString& text);
    void hide();
    HUDPanelView* panel() const { return m_panel; }

private:
    QPointer<HUDPanelView> m_panel; // owned by the host view while shown
};
