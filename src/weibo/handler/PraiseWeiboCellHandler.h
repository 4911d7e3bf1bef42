#pragma once

#include "weibo/handler/BaseWeiboCellHandler.h"

class PraiseWeiboCell;

// The handler of the message box's praise rows; it serves every row it is given. Main thread.
class PraiseWeiboCellHandler : public BaseWeiboCellHandler {
public:
    PraiseWeiboCellHandler();
    ~PraiseWeiboCellHandler() override;

    // Cached on the praised microblog, else measured and cached there.
    double cellHeightForWeiboCell(const QVariant& data) override;
    UITableViewCell* cellRowForWeiboCell(const QVariant& data, UITableView* tableView, const NSIndexPath& indexPath) override;

    PraiseWeiboCell* praiseWeiboCellForHeight() const { return m_praiseWeiboCellForHeight.get(); }

private:
    std::unique_ptr<PraiseWeiboCell> m_praiseWeiboCellForHeight;
};
