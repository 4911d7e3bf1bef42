#pragma once

#include "weibo/handler/BaseWeiboCellHandler.h"

class ReplyWeiboCell;

// The handler of the message box's comment rows; it serves every row it is given. Main thread.
class ReplyWeiboCellHandler : public BaseWeiboCellHandler {
public:
    ReplyWeiboCellHandler();
    ~ReplyWeiboCellHandler() override;

    // The comment's cached height, else measured and cached.
    double cellHeightForWeiboCell(const QVariant& data) override;
    UITableViewCell* cellRowForWeiboCell(const QVariant& data, UITableView* tableView, const NSIndexPath& indexPath) override;

    ReplyWeiboCell* replyWeiboCellForHeight() const { return m_replyWeiboCellForHeight.get(); }

private:
    std::unique_ptr<ReplyWeiboCell> m_replyWeiboCellForHeight;
};
