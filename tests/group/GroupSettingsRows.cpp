#include "GroupSettingsRows.h"

#include "group/controller/GroupChatManageViewController.h"
#include "ui_framework/view/SettingCell.h"

#include "uikit/UITableView.h"

namespace grouptest {

UITableViewCell* cellAt(UITableView* table, const NSIndexPath& path)
{
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
    table->layoutIfNeeded();
    return table->cellForRowAtIndexPath(path);
}

SettingCell* settingsRow(GroupChatManageViewController* screen, int tag)
{
    for (auto section = screen->dicTagDisp().cbegin(); section != screen->dicTagDisp().cend(); ++section) {
        const qsizetype row = section->indexOf(tag);
        if (row >= 0)
            return dynamic_cast<SettingCell*>(
                cellAt(screen->tableView(), NSIndexPath::indexPathForRow(static_cast<int>(row), section.key())));
    }
    return nullptr;
}

} // namespace grouptest
