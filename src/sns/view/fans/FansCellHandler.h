#pragma once

#include "sns/view/fans/MyFansCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The rows of the my-fans screen (a YbQXPeopleFansPtr each): a row opens the fan's home page,
// its follow button the sub-group chooser, where the follow happens. Main thread.
class FansCellHandler : public ZqBaseCellHandler, public MyFansCellDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MyFansCell");

    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void clickAttentionBtn(std::uint64_t uid) override;
};
