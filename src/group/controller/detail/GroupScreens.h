#pragma once

#include <QPointer>
#include <QString>

class HUDPanelView;
class UIView;

class UIViewController;

namespace group_detail {

// The group chat screen that the IM module's chat factory makes for the group's text key, or
// none while no chat screens are registered.
// The localised text of a key of the string table.
QString text(const char* key);

UIViewController* groupChatScreen(const QString& gid);
// Pushes `screen` animated from `from` (the screen push of the application); a screen that
// cannot be shown (no `from`) is deleted. Nothing for no screen.
void pushScreen(UIViewController* from, UIViewController* screen);
// Shows the text in a screen's own text overlay over `view`, made on first use and kept in
// `hud`; a positive delay hides it again after that many seconds.
void showOverlay(UIView* view, QPointer<HUDPanelView>& hud, const QString& text, double autoHideDelay);

} // namespace group_detail
