#include "square/controller/CommunityInfoViewController.h"

#include "square/controller/detail/ScopeChangeNote.h"
#include "square/controller/handler/CommunityAndTeamMemberCountCellHandler.h"
#include "square/controller/handler/CommunityDetailInfoCellHandler.h"
#include "square/core/LifeSquareContract.h"
#include "square/model/CommunityRecords.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"

#include <QPointer>

namespace {
constexpr double kCommunityInfoFailureSeconds = 1.0;
} // namespace

CommunityInfoViewController::CommunityInfoViewController() = default;

CommunityInfoViewController::~CommunityInfoViewController()
{
    removeAllObserver();
}

CommunityInfoViewController* CommunityInfoViewController::createWithCommunityDetailInfo(
    const std::shared_ptr<CommunityDetailInfo>& info, quint64 communityId)
{
    auto* page = ZqBaseViewController::create<CommunityInfoViewController>();
    auto count = std::make_unique<CommunityAndTeamMemberCountCellHandler>(page, nullptr);
    page->setCellHandler(std::make_unique<CommunityDetailInfoCellHandler>(page, std::move(count)));
    page->setCommunityId(communityId);
    page->setCommunityDetailInfo(info);
    return page;
}

void CommunityInfoViewController::initData()
{
    ZqBaseTableViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
}

void CommunityInfoViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("Community_Info")));
}

void CommunityInfoViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    addAllObserver();
}

void CommunityInfoViewController::initServiceData()
{
    ZqBaseTableViewController::initServiceData();
    if (m_communityDetailInfo || !CommonMethods::isNetworkAvaible(true))
        return;
    const QPointer<CommunityInfoViewController> guard(this);
    m_groupService->getCommunityWithID(
        m_communityId,
        [guard](const std::shared_ptr<CommunityDetailInfo>& detail) {
            if (!guard || !detail)
                return;
            guard->m_communityDetailInfo = detail;
            detail->communityId = guard->m_communityId;
            guard->contentTableView()->reloadData();
        },
        [](const QString& text) { ProgressHUDEx::instance().showMsg(text, false, kCommunityInfoFailureSeconds); });
}

void CommunityInfoViewController::addAllObserver()
{
    const auto square = LifeSquareContract::lifeSquareInterface();
    if (m_observing || !square)
        return;
    m_observing = true;
    square->communityAvatarChangesAddObserver(this,
                                              [this](const platform::Notification& note) { handleCommunityAvatarChanges(note); });
    square->communityTagsChangesAddObserver(this, [this](const platform::Notification& note) { handleCommunityTagsChange(note); });
    square->communityIntroChangesAddObserver(this, [this](const platform::Notification& note) { handleCommunityIntroChange(note); });
}

void CommunityInfoViewController::removeAllObserver()
{
    if (!m_observing)
        return;
    m_observing = false;
    if (const auto square = LifeSquareContract::lifeSquareInterface()) {
        square->communityAvatarChangesRemoveObserver(this);
        square->communityTagsChangesRemoveObserver(this);
        square->communityIntroChangesRemoveObserver(this);
    }
}

void CommunityInfoViewController::handleCommunityTagsChange(const platform::Notification& note)
{
    // The note names its community, so another community's tags never show here.
    if (!m_communityDetailInfo)
        return;
    const auto tags = scopeChangeValue(note, m_communityDetailInfo->communityId, QStringLiteral("tags"));
    if (!tags)
        return;
    m_communityDetailInfo->tags = tags->value<QList<std::shared_ptr<TagInfo>>>();
    contentTableView()->reloadData();
}

void CommunityInfoViewController::handleCommunityIntroChange(const platform::Notification& note)
{
    if (!m_communityDetailInfo)
        return;
    const auto intro = scopeChangeValue(note, m_communityDetailInfo->communityId, QStringLiteral("intro"));
    if (!intro)
        return;
    m_communityDetailInfo->intro = intro->toString();
    contentTableView()->reloadData();
}

void CommunityInfoViewController::handleCommunityAvatarChanges(const platform::Notification& note)
{
    if (!m_communityDetailInfo)
        return;
    const auto avatar = scopeChangeValue(note, m_communityDetailInfo->communityId, QStringLiteral("avatarString"));
    if (!avatar)
        return;
    m_communityDetailInfo->avatar = avatar->toString();
    contentTableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, CommunityDetailInfoCellHandler::kSection)},
                                               UITableViewRowAnimation::None);
}

QVariant CommunityInfoViewController::rowData(int section) const
{
    if (section == CommunityDetailInfoCellHandler::kSection)
        return QVariant::fromValue(m_communityDetailInfo);
    if (section == CommunityAndTeamMemberCountCellHandler::kSection)
        return QString::number(m_communityDetailInfo ? m_communityDetailInfo->membersTotal : 0);
    return {};
}

int CommunityInfoViewController::numberOfSectionsInTableView(UITableView*)
{
    return 2;
}

int CommunityInfoViewController::numberOfRowsInSection(UITableView*, int)
{
    return m_communityDetailInfo ? 1 : 0;
}

qreal CommunityInfoViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, rowData(int(indexPath.section()))) : 0;
}

UITableViewCell* CommunityInfoViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const int section = int(indexPath.section());
    // The header takes the record; the count row its total as text.
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, rowData(section))
                         : ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void CommunityInfoViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, QVariant());
}

qreal CommunityInfoViewController::heightForHeaderInSection(UITableView* tableView, int section)
{
    return cellHandler() ? cellHandler()->heightForHeaderInSection(tableView, section, QVariant()) : 0;
}

UIView* CommunityInfoViewController::viewForHeaderInSection(UITableView* tableView, int section)
{
    return cellHandler() ? cellHandler()->viewForHeaderInSection(tableView, section, QVariant()) : nullptr;
}
