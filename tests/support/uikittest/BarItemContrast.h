#pragma once
// Whether the items of the screen's top bars can be seen against the bar behind them.

#include <QRectF>
#include <QString>

#include <vector>

class UIButton;

namespace uikittest {

struct FaintBarItem {
    UIButton* button;   // not owned
    QRectF onScreen;    // in screen points
    int standingOut;    // device pixels that differ clearly from the bar behind the button
};

// The shown buttons of every navigation bar and of every screen's own top bar (a full-width
// view 64 points high whose bottom edge is the bar's, reaching up under the status bar) whose
// drawn pixels (its own and those of the icons the bar lays over it) hardly differ from what the
// bar shows without them: a button drawn in the bar's own colour, or with a picture that was
// never found, can be tapped but not seen. A button that another screen's view covers is not
// shown.
std::vector<FaintBarItem> faintBarItems();

// Adds a test failure naming the screen for each faint bar item.
void expectBarItemsStandOut(const QString& screenName);

} // namespace uikittest
