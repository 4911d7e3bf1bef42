#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>

class HUDPanelView;
class UIButton;
class UILabel;
class UIView;
class ZqBaseViewController;

// Pieces the registration screens share.
namespace register_screen {

// The registration screens' texts ("RegisterKiv" string table).
QString text(const char* key);
// A text of blanks and line ends only, or none, counts as empty (YbCommonFunc).
bool isBlank(const QString& text);
// The 59 x 30 text button at the right of the screen's header ("topnav_btn_normal.png", bold
// 14 points), centred in the bar below the status bar; the action runs on touch-up-inside.
UIButton* addHeaderTextButton(ZqBaseViewController* screen, const QString& title, std::function<void()> action);
// The underlined link text of a label (whole length).
void underline(UILabel* label);
// The platform's light grey (two thirds white) of the screens' hints on their grey pages: Qt's
// own light grey is lighter, and on those pages it could hardly be read.
inline const QColor kHintGrey(170, 170, 170);

} // namespace register_screen

// The waiting overlay of a registration screen: a spinner panel with a text over one view,
// made when shown and dropped when hidden, so the next wait makes a new one. Main thread.
class RegisterLoadingOverlay {
public:
    void show(UIView* over, const QString& text, bool animated = true);
    void hide(bool animated = false);
    bool isShown() const { return !m_panel.isNull(); }
    QString text() const;

private:
    QPointer<HUDPanelView> m_panel; // owned by the view it covers
};
