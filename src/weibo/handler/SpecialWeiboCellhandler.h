#pragma once

#include "weibo/handler/BaseWeiboCellHandler.h"

class SpecialWeiboCell;

// The handler of ranking microblogs (category "u_rank"), whatever their type and pictures; its
// card reacts to no tap (the list opens the rankings at a row's selection). Main thread.
class SpecialWeiboCellhandler : public BaseWeiboCellHandler {
public:
    SpecialWeiboCellhandler();
    ~SpecialWeiboCellhandler() override;

    double cellHeightForWeiboCell(const QVariant& data) override;
    UITableViewCell* cellRowForWeiboCell(const QVariant& data, UITableView* tableView, const NSIndexPath& indexPath) override;

    SpecialWeiboCell* specialWeiboCellForHeight() const { return m_specialWeiboCellForHeight.get(); }

private:
    static bool serves(const YbQXEntpWeiboV2TopicPtr& topic);

    std::unique_ptr<SpecialWeiboCell> m_specialWeiboCellForHeight;
};
