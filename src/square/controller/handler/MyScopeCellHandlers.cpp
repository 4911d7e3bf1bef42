#include "square/controller/handler/MyScopeCellHandlers.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/view/MyGroupCell.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "platform/Log.h"

namespace my_scope_rows {

MyScopeLists listsOf(const QVariant& data)
{
    return data.value<MyScopeLists>();
}

} // namespace my_scope_rows

namespace {

// The item of a row (r >= 1) of a section; none for a title row or past the list.
struct ScopeRowItem {
    std::shared_ptr<CommunityInfo> community;
    std::shared_ptr<TeamInfo> team;
    explicit operator bool() const { return community || team; }
};

ScopeRowItem itemAtScope(const MyScopeLists& lists, const NSIndexPath& indexPath)
{
    const qsizetype index = indexPath.row() - 1;
    if (index < 0)
        return {};
    if (indexPath.section() == 0 && index < lists.communities.size())
        return {lists.communities.at(index), nullptr};
    if (indexPath.section() == 1 && index < lists.teams.size())
        return {nullptr, lists.teams.at(index)};
    return {};
}

} // namespace

QString MyScopeTitleCellHandler::titleOf(const QString& marker, qint64 section)
{
    if (marker == MyScopeLists::kJoinedMarker)
        return section == 0 ? QStringLiteral("我加入的团体") : QStringLiteral("我关注的小组");
    return section == 0 ? QStringLiteral("我管理的团体") : QStringLiteral("我管理的小组");
}

qint64 MyScopeTitleCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    const qsizetype count = my_scope_rows::listsOf(data).countOfSection(section);
    if (count > 0)
        return count + 1;
    return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double MyScopeTitleCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                        const QVariant& data)
{
    if (indexPath.row() == 0 && my_scope_rows::listsOf(data).countOfSection(indexPath.section()) > 0)
        return kHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* MyScopeTitleCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                const QVariant& data)
{
    const MyScopeLists lists = my_scope_rows::listsOf(data);
    if (indexPath.row() != 0 || lists.countOfSection(indexPath.section()) == 0)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<MyGroupSectionTitleCell*>(
        tableView->dequeueReusableCellWithIdentifier(MyGroupSectionTitleCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<MyGroupSectionTitleCell>(UITableViewCellStyle::Default,
                                                                    MyGroupSectionTitleCell::kReuseIdentifier);
    cell->sectionTitleLabel()->setText(titleOf(lists.marker, indexPath.section()));
    cell->sectionImageView()->setImage(UIImage::imageNamed(indexPath.section() == 0 ? QStringLiteral("mygroup_join_icon.png")
                                                                                    : QStringLiteral("mygroup_notice_icon.png")));
    return cell;
}

void MyScopeTitleCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                      const QVariant& data)
{
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

qint64 MyScopeCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    const qsizetype count = my_scope_rows::listsOf(data).countOfSection(section);
    if (count > 0)
        return count + 1;
    return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double MyScopeCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                   const QVariant& data)
{
    if (indexPath.row() >= 1)
        return kHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* MyScopeCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    const ScopeRowItem item = itemAtScope(my_scope_rows::listsOf(data), indexPath);
    if (!item)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<MyGroupCell*>(tableView->dequeueReusableCellWithIdentifier(MyGroupCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<MyGroupCell>(UITableViewCellStyle::Default, MyGroupCell::kReuseIdentifier);
    if (item.community)
        cell->drawCellWithAvatar(item.community->avatar, item.community->name, item.community->intro, item.community->role);
    else
        cell->drawCellWithAvatar(item.team->avatar, item.team->name, item.team->intro, item.team->role);
    return cell;
}

void MyScopeCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    const ScopeRowItem item = itemAtScope(my_scope_rows::listsOf(data), indexPath);
    if (item.community) {
        LOG_INFO("跳转到社团主页");
        pushSquareScreen(controller(), [&](LifeSquareContract& square) {
            return square.createSideViewControllerWithCommunityID(item.community->communityId, item.community->name);
        });
    } else if (item.team) {
        LOG_INFO("跳转到小组主页");
        pushSquareScreen(controller(), [&](LifeSquareContract& square) {
            return square.CreateTeamSideMenuViewControllerTeamID(item.team->teamId, item.team->name);
        });
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

qint64 MyScopeEmptyCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (my_scope_rows::listsOf(data).isEmpty())
        return section == 0 ? 1 : 0;
    return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double MyScopeEmptyCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                        const QVariant& data)
{
    if (my_scope_rows::listsOf(data).isEmpty())
        return tableView->frame().height();
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* MyScopeEmptyCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                const QVariant& data)
{
    if (my_scope_rows::listsOf(data).isEmpty())
        return emptyCell(tableView);
    return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                         : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
}

void MyScopeEmptyCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                      const QVariant& data)
{
    if (!my_scope_rows::listsOf(data).isEmpty() && nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* MyAllScopeEmptyCellHandler::emptyCell(UITableView* tableView)
{
    auto* cell = dynamic_cast<MyAllGroupEmptyCell*>(tableView->dequeueReusableCellWithIdentifier(MyAllGroupEmptyCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<MyAllGroupEmptyCell>(UITableViewCellStyle::Default, MyAllGroupEmptyCell::kReuseIdentifier);
        cell->setDelegate(this);
    }
    return cell;
}

void MyAllScopeEmptyCellHandler::findTeam()
{
    UIViewController* page = controller();
    UIViewController* parent = page ? page->parentViewController() : nullptr;
    pushSquareScreen(parent && !dynamic_cast<UINavigationController*>(parent) ? parent : page, [](LifeSquareContract& square) { return square.createHotTeamViewController(); });
}

void MyAllScopeEmptyCellHandler::findCommunity()
{
    pushSquareScreen(controller(), [](LifeSquareContract& square) { return square.createHotCommunityViewController(); });
}

UITableViewCell* MyManageScopeEmptyCellHandler::emptyCell(UITableView* tableView)
{
    auto* cell = dynamic_cast<MyManageGroupEmptyCell*>(
        tableView->dequeueReusableCellWithIdentifier(MyManageGroupEmptyCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<MyManageGroupEmptyCell>(UITableViewCellStyle::Default,
                                                                   MyManageGroupEmptyCell::kReuseIdentifier);
    return cell;
}
