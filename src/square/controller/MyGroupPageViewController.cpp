#include "square/controller/MyGroupPageViewController.h"

#include "square/core/LifeSquareContract.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Format.h"
#include "platform/Log.h"

#include <QPointer>

#include <any>

namespace {

std::optional<quint64> idOfMyGroup(const platform::Notification& note)
{
    if (const auto* id = std::any_cast<quint64>(&note.object))
        return *id;
    return std::nullopt;
}

// {"id", key: text}: the id and the text.
std::optional<std::pair<quint64, QString>> changeOfMyGroup(const platform::Notification& note, const QString& key)
{
    const auto* map = std::any_cast<QVariantMap>(&note.object);
    if (!map || !map->contains(key))
        return std::nullopt;
    bool ok = false;
    const quint64 id = map->value(QStringLiteral("id")).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::pair{id, map->value(key).toString()};
}

const QString kMyGroupIntroKey = QStringLiteral("intro");
const QString kMyGroupAvatarKey = QStringLiteral("avatarString");

} // namespace

MyGroupPageViewController::~MyGroupPageViewController()
{
    if (const auto square = LifeSquareContract::lifeSquareInterface()) {
        square->communityAvatarChangesRemoveObserver(this);
        square->communityIntroChangesRemoveObserver(this);
        square->teamAvatarChangesRemoveObserver(this);
        square->teamIntroChangesRemoveObserver(this);
    }
}

void MyGroupPageViewController::initData()
{
    ZqBaseTableViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
    const QPointer<MyGroupPageViewController> guard(this);
    const auto forward = [guard](void (MyGroupPageViewController::*handler)(const platform::Notification&)) {
        return [guard, handler](const platform::Notification& note) {
            if (guard)
                (guard.data()->*handler)(note);
        };
    };
    auto& centre = platform::NotificationCenter::defaultCenter();
    m_quitCommunityObserver = centre.addObserver(LifeSquareContract::kQuitCommunity, forward(&MyGroupPageViewController::handleQiutCommunity));
    m_quitTeamObserver = centre.addObserver(LifeSquareContract::kQuitTeam, forward(&MyGroupPageViewController::handleQiutTeam));
    if (const auto square = LifeSquareContract::lifeSquareInterface()) {
        square->communityAvatarChangesAddObserver(this, forward(&MyGroupPageViewController::handleCommunityAvatarChanges));
        square->communityIntroChangesAddObserver(this, forward(&MyGroupPageViewController::handleCommunityIntroChanges));
        square->teamAvatarChangesAddObserver(this, forward(&MyGroupPageViewController::handleTeamAvatarChanges));
        square->teamIntroChangesAddObserver(this, forward(&MyGroupPageViewController::handleTeamIntroChanges));
    }
}

void MyGroupPageViewController::initContentView()
{
    ZqBaseTableViewController::initContentView();
    contentTableView()->setFrame(view()->bounds());
    loadData();
}

void MyGroupPageViewController::loadData()
{
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(contentTableView());
        return;
    }
    const QPointer<MyGroupPageViewController> guard(this);
    const QString failureFormat = failureLogFormat();
    loadGroups(
        [guard](const QList<std::shared_ptr<CommunityInfo>>& communities, const QList<std::shared_ptr<TeamInfo>>& teams) {
            if (!guard)
                return;
            guard->m_contentArray = MyScopeLists{communities, teams, QString()};
            zq_endRefreshing(guard->contentTableView());
            guard->contentTableView()->reloadData();
        },
        [guard, failureFormat](const QString& text) {
            LOG_INFO(failureFormat, text);
            if (guard)
                zq_endRefreshing(guard->contentTableView());
            ProgressHUDEx::instance().showMsg(text, kFailureSeconds);
        });
}

template<typename Change>
void MyGroupPageViewController::changeCommunity(quint64 id, Change change)
{
    if (!m_contentArray)
        return;
    auto& list = m_contentArray->communities;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i) && list.at(i)->communityId == id) {
            change(list, i);
            contentTableView()->reloadData();
            return;
        }
    }
}

template<typename Change>
void MyGroupPageViewController::changeTeam(quint64 id, Change change)
{
    if (!m_contentArray)
        return;
    auto& list = m_contentArray->teams;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i) && list.at(i)->teamId == id) {
            change(list, i);
            contentTableView()->reloadData();
            return;
        }
    }
}

void MyGroupPageViewController::handleQiutCommunity(const platform::Notification& note)
{
    if (const auto id = idOfMyGroup(note))
        changeCommunity(*id, [](auto& list, qsizetype i) { list.removeAt(i); });
}

void MyGroupPageViewController::handleQiutTeam(const platform::Notification& note)
{
    if (const auto id = idOfMyGroup(note))
        changeTeam(*id, [](auto& list, qsizetype i) { list.removeAt(i); });
}

void MyGroupPageViewController::handleCommunityIntroChanges(const platform::Notification& note)
{
    if (const auto change = changeOfMyGroup(note, kMyGroupIntroKey))
        changeCommunity(change->first, [&](auto& list, qsizetype i) { list.at(i)->intro = change->second; });
}

void MyGroupPageViewController::handleCommunityAvatarChanges(const platform::Notification& note)
{
    if (const auto change = changeOfMyGroup(note, kMyGroupAvatarKey))
        changeCommunity(change->first, [&](auto& list, qsizetype i) { list.at(i)->avatar = change->second; });
}

void MyGroupPageViewController::handleTeamIntroChanges(const platform::Notification& note)
{
    if (const auto change = changeOfMyGroup(note, kMyGroupIntroKey))
        changeTeam(change->first, [&](auto& list, qsizetype i) { list.at(i)->intro = change->second; });
}

void MyGroupPageViewController::handleTeamAvatarChanges(const platform::Notification& note)
{
    if (const auto change = changeOfMyGroup(note, kMyGroupAvatarKey))
        changeTeam(change->first, [&](auto& list, qsizetype i) { list.at(i)->avatar = change->second; });
}

QVariant MyGroupPageViewController::tableData(bool withMarker) const
{
    MyScopeLists lists = m_contentArray.value_or(MyScopeLists{});
    if (withMarker)
        lists.marker = pageMarker();
    return QVariant::fromValue(lists);
}

int MyGroupPageViewController::numberOfSectionsInTableView(UITableView*)
{
    return m_contentArray ? 2 : 0;
}

int MyGroupPageViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (!m_contentArray || !cellHandler())
        return 0;
    return int(cellHandler()->numberOfRowsInSection(tableView, section, tableData(false)));
}

qreal MyGroupPageViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, tableData(false)) : 0;
}

UITableViewCell* MyGroupPageViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, tableData(true))
                         : ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void MyGroupPageViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, tableData(false));
}

void MyAllGroupViewController::loadGroups(
    std::function<void(const QList<std::shared_ptr<CommunityInfo>>&, const QList<std::shared_ptr<TeamInfo>>&)> success,
    std::function<void(const QString&)> failure)
{
    groupService()->getAllGroupWithBlock(std::move(success), std::move(failure));
}

void MyManageGroupViewController::loadGroups(
    std::function<void(const QList<std::shared_ptr<CommunityInfo>>&, const QList<std::shared_ptr<TeamInfo>>&)> success,
    std::function<void(const QString&)> failure)
{
    groupService()->getMyManageAllGroupWithBlock(std::move(success), std::move(failure));
}
