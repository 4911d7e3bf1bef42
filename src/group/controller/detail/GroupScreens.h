#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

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
// The same with a spinner beside the text when `withIndicator` is on.
void showOverlay(UIView* view, QPointer<HUDPanelView>& hud, const QString& text, bool withIndicator,
                 double autoHideDelay);
// A person's home page (`name` as the opener knows it) and a one-to-one chat in the unit; none
// while the module that makes it is not registered.
UIViewController* personHomeScreen(std::uint64_t uid, const QString& name);
UIViewController* personChatScreen(std::uint64_t uid, std::uint64_t unitId);

} // namespace group_detail
