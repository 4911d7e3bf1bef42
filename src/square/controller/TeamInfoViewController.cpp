#include "square/controller/TeamInfoViewController.h"

#include "square/controller/detail/ScopeChangeNote.h"
#include "square/controller/handler/CommunityAndTeamMemberCountCellHandler.h"
#include "square/controller/handler/TeamDetailInfoCellHandler.h"
#include "square/core/LifeSquareContract.h"
#include "square/model/TeamRecords.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"

#include <QPointer>

namespace {
constexpr double kTeamInfoFailureSeconds = 1.0;
} // namespace

TeamInfoViewController::TeamInfoViewController() = default;

TeamInfoViewController::~TeamInfoViewController()
{
    removeAllObserver();
}

TeamInfoViewController* TeamInfoViewController::createWithTeamDetailInfo(const std::shared_ptr<TeamDetailInfo>& info,
                                                                         quint64 teamId)
{
    auto* page = ZqBaseViewController::create<TeamInfoViewController>();
    auto count = std::make_unique<CommunityAndTeamMemberCountCellHandler>(page, nullptr);
    page->setCellHandler(std::make_unique<TeamDetailInfoCellHandler>(page, std::move(count)));
    page->setTeamID(teamId);
    page->setTeamInfo(info);
    return page;
}

bool TeamInfoViewController::teamInfoIsEmpty() const
{
    return !m_teamInfo
           || (m_teamInfo->name.isEmpty() && m_teamInfo->intro.isEmpty() && m_teamInfo->categorys.isEmpty()
               && m_teamInfo->tags.isEmpty());
}

void TeamInfoViewController::initData()
{
    ZqBaseTableViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
}

void TeamInfoViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("Team_Info")));
    addAllObserver();
}

void TeamInfoViewController::initServiceData()
{
    ZqBaseTableViewController::initServiceData();
    if (!teamInfoIsEmpty() || !CommonMethods::isNetworkAvaible(true))
        return;
    const QPointer<TeamInfoViewController> guard(this);
    m_groupService->getTeamWithId(
        m_teamID,
        [guard](const std::shared_ptr<TeamDetailInfo>& detail) {
            if (!guard || !detail)
                return;
            guard->m_teamInfo = detail;
            guard->contentTableView()->reloadData();
        },
        [](const QString& text) { ProgressHUDEx::instance().showMsg(text, false, kTeamInfoFailureSeconds); });
}

void TeamInfoViewController::addAllObserver()
{
    const auto square = LifeSquareContract::lifeSquareInterface();
    if (m_observing || !square)
        return;
    m_observing = true;
    square->teamIntroChangesAddObserver(this, [this](const platform::Notification& note) { handleTeamIntroChange(note); });
    square->teamAvatarChangesAddObserver(this, [this](const platform::Notification& note) { handleTeamAvatarChange(note); });
}

void TeamInfoViewController::removeAllObserver()
{
    if (!m_observing)
        return;
    m_observing = false;
    if (const auto square = LifeSquareContract::lifeSquareInterface()) {
        square->teamIntroChangesRemoveObserver(this);
        square->teamAvatarChangesRemoveObserver(this);
    }
}

void TeamInfoViewController::handleTeamIntroChange(const platform::Notification& note)
{
    const auto intro = scopeChangeValue(note, m_teamID, QStringLiteral("intro"));
    if (!intro || !m_teamInfo)
        return;
    m_teamInfo->intro = intro->toString();
    contentTableView()->reloadData();
}

// The record learns the new picture, so that a later edit from this page (the introduction's)
// sends it rather than the one the page was opened with.
void TeamInfoViewController::handleTeamAvatarChange(const platform::Notification& note)
{
    const auto avatar = scopeChangeValue(note, m_teamID, QStringLiteral("avatarString"));
    if (!avatar || !m_teamInfo)
        return;
    m_teamInfo->avatar = avatar->toString();
    if (const quint64 fileId = GroupService::avatarFileIdOfURL(m_teamInfo->avatar))
        m_teamInfo->avatarId = fileId;
}

QVariant TeamInfoViewController::rowData(int section) const
{
    if (section == TeamDetailInfoCellHandler::kSection)
        return QVariant::fromValue(m_teamInfo);
    if (section == CommunityAndTeamMemberCountCellHandler::kSection)
        return QString::number(m_teamInfo ? m_teamInfo->followTotal : 0);
    return {};
}

int TeamInfoViewController::numberOfSectionsInTableView(UITableView*)
{
    return 2;
}

int TeamInfoViewController::numberOfRowsInSection(UITableView*, int)
{
    return teamInfoIsEmpty() ? 0 : 1;
}

qreal TeamInfoViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, rowData(int(indexPath.section()))) : 0;
}

UITableViewCell* TeamInfoViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, rowData(int(indexPath.section())))
                         : ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void TeamInfoViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, QVariant());
}

qreal TeamInfoViewController::heightForHeaderInSection(UITableView* tableView, int section)
{
    return cellHandler() ? cellHandler()->heightForHeaderInSection(tableView, section, QVariant()) : 0;
}

UIView* TeamInfoViewController::viewForHeaderInSection(UITableView* tableView, int section)
{
    return cellHandler() ? cellHandler()->viewForHeaderInSection(tableView, section, QVariant()) : nullptr;
}
