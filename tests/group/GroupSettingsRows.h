#pragma once

// Finding the rows of a group's settings screen the way a finger reaches them, shared by the
// screen tests and the application's end-to-end tests.
#include "uikit/NSIndexPath.h"

class GroupChatManageViewController;
class SettingCell;
class UITableView;
class UITableViewCell;

namespace grouptest {

// The table's cell of the row, scrolled into view.
UITableViewCell* cellAt(UITableView* table, const NSIndexPath& path);
// The settings screen's row of the tag, scrolled into view; null when the screen lists none.
SettingCell* settingsRow(GroupChatManageViewController* screen, int tag);

} // namespace grouptest
