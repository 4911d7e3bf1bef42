#include "square/controller/CommunityInfoAfterJionViewController.h"

#include "square/controller/detail/ScopeChangeNote.h"
#include "square/service/group/GroupService.h"

#include "group/core/GroupInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include "uikit/UITableView.h"

namespace {

constexpr int kInfoSection = 0;
constexpr int kChatSection = 1;
// The IM group type of a community's chat group.
constexpr qint32 kCommunityGroupType = 0;

} // namespace

CommunityInfoAfterJionViewController::CommunityInfoAfterJionViewController(quint64 communityId,
                                                                           const QString& communityName)
    : ScopeHomeViewController(communityId, communityName, true)
{
}

CommunityInfoAfterJionViewController::~CommunityInfoAfterJionViewController()
{
    removeAllObserver();
}

void CommunityInfoAfterJionViewController::initContentView()
{
    ScopeHomeViewController::initContentView();
    creatSupsensionButton();
}

void CommunityInfoAfterJionViewController::initNavigationHeader()
{
    ScopeHomeViewController::initNavigationHeader();
    loadCommunityData();
}

void CommunityInfoAfterJionViewController::viewDidLoad()
{
    ScopeHomeViewController::viewDidLoad();
    addAllObserver();
}

void CommunityInfoAfterJionViewController::requestDetail(std::function<void(bool loaded)> done)
{
    const QPointer<CommunityInfoAfterJionViewController> guard(this);
    groupService()->getCommunityWithID(
        communityID(),
        [guard, done](const std::shared_ptr<CommunityDetailInfo>& detail) {
            if (!guard)
                return;
            if (detail) {
                guard->m_communityInfo = detail;
                detail->communityId = guard->communityID();
            }
            done(detail != nullptr);
        },
        [guard, done](const QString& text) {
            showFailure(text);
            if (guard)
                done(false);
        });
    if (m_communityInfo)
        m_communityInfo->communityId = communityID();
}

void CommunityInfoAfterJionViewController::loadCommunityData()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    requestDetail([this](bool) { contentTableView()->reloadData(); });
    const QPointer<CommunityInfoAfterJionViewController> guard(this);
    requestScopePosts(
        [guard] {
            if (!guard)
                return;
            guard->adoptScopePosts();
            guard->contentTableView()->reloadData();
        },
        [](const QString& text) { showFailure(text); });
}

void CommunityInfoAfterJionViewController::loadData()
{
    ScopeHomeViewController::loadData();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(contentTableView());
        return;
    }
    requestDetail([this](bool loaded) {
        UITableView* table = contentTableView();
        if (loaded) {
            zq_setLoadMoreFlag(table, ZqRefreshLoadMoreContentView::LoadMoreAvailable);
            table->reloadData();
        }
        zq_endRefreshing(table);
    });
    const QPointer<CommunityInfoAfterJionViewController> guard(this);
    requestScopePosts(
        [guard] {
            if (!guard)
                return;
            guard->adoptScopePosts();
            guard->contentTableView()->reloadData();
            zq_endRefreshing(guard->contentTableView());
        },
        [guard](const QString& text) {
            showFailure(text);
            if (guard)
                zq_endRefreshing(guard->contentTableView());
        });
}

void CommunityInfoAfterJionViewController::quitCommunity(quint64 communityId)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    ProgressHUDEx::instance().showMsg(QStringLiteral("正在退出社团..."), true, kQuitProgressSeconds);
    const QPointer<CommunityInfoAfterJionViewController> guard(this);
    groupService()->quitCommunityWithId(
        communityId,
        [guard, communityId] {
            if (!guard)
                return;
            platform::NotificationCenter::defaultCenter().post(LifeSquareContract::kQuitCommunity, communityId);
            if (guard->m_communityInfo)
                quitCommunityGroupWithGid(guard->m_communityInfo->imGroupId);
            ProgressHUDEx::instance().showMsg(QStringLiteral("退出社团成功"), false, kFailureSeconds);
            zq_popViewControllerAnimated(guard.data(), true);
        },
        [](const QString& text) { showFailure(text); });
}

void CommunityInfoAfterJionViewController::quitCommunityGroupWithGid(quint64 imGroupId)
{
    // The registry is read here, on the main thread; the removal runs on the global queue.
    const std::shared_ptr<GroupInterface> groups = GroupInterface::singleton();
    dispatch_async_counted(platform::DispatchQueue::global(), [imGroupId, groups] {
        const QString gid = QString::number(imGroupId);
        UiNotification event = UiNotification::initWithCode(kQuitGroupEvent, 200);
        event.setExData(gid);
        event.postNotification();
        if (groups)
            groups->delGroup(gid, kCommunityGroupType);
    });
}

void CommunityInfoAfterJionViewController::addAllObserver()
{
    const auto square = LifeSquareContract::lifeSquareInterface();
    if (m_observing || !square)
        return;
    m_observing = true;
    square->communityTagsChangesAddObserver(this, [this](const platform::Notification& note) { handleCommunityTagsChange(note); });
    square->communityIntroChangesAddObserver(this, [this](const platform::Notification& note) { handleCommunityIntroChange(note); });
    square->communityAvatarChangesAddObserver(this,
                                              [this](const platform::Notification& note) { handleCommunityAvatarChanges(note); });
}

void CommunityInfoAfterJionViewController::removeAllObserver()
{
    if (!m_observing)
        return;
    m_observing = false;
    if (const auto square = LifeSquareContract::lifeSquareInterface()) {
        square->communityTagsChangesRemoveObserver(this);
        square->communityIntroChangesRemoveObserver(this);
        square->communityAvatarChangesRemoveObserver(this);
    }
}

void CommunityInfoAfterJionViewController::handleCommunityTagsChange(const platform::Notification& note)
{
    const auto tags = scopeChangeValue(note, communityID(), QStringLiteral("tags"));
    if (!tags || !m_communityInfo)
        return;
    m_communityInfo->tags = tags->value<QList<std::shared_ptr<TagInfo>>>();
    contentTableView()->reloadData();
}

void CommunityInfoAfterJionViewController::handleCommunityIntroChange(const platform::Notification& note)
{
    const auto intro = scopeChangeValue(note, communityID(), QStringLiteral("intro"));
    if (!intro || !m_communityInfo)
        return;
    m_communityInfo->intro = intro->toString();
    contentTableView()->reloadData();
}

void CommunityInfoAfterJionViewController::handleCommunityAvatarChanges(const platform::Notification& note)
{
    const auto avatar = scopeChangeValue(note, communityID(), QStringLiteral("avatarString"));
    if (!avatar || !m_communityInfo)
        return;
    m_communityInfo->avatar = avatar->toString();
    // With no sections yet there is no card row to reload.
    if (numberOfSectionsInTableView(contentTableView()) > 0)
        contentTableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, kInfoSection)},
                                                   UITableViewRowAnimation::None);
}

int CommunityInfoAfterJionViewController::numberOfSectionsInTableView(UITableView*)
{
    if (scopePostArray())
        return 3;
    return m_communityInfo ? 2 : 0;
}

int CommunityInfoAfterJionViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, postsData())) : 0;
}

qreal CommunityInfoAfterJionViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, postsData()) : 0;
}

UITableViewCell* CommunityInfoAfterJionViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                             const NSIndexPath& indexPath)
{
    if (!cellHandler())
        return ScopeHomeViewController::cellForRowAtIndexPath(tableView, indexPath);
    QVariant data;
    if (indexPath.section() == kInfoSection)
        data = QVariant::fromValue(m_communityInfo);
    else if (indexPath.section() == kChatSection)
        data = platform::localizedString(QStringLiteral("Community_Chat"));
    else
        data = postsData();
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
}

void CommunityInfoAfterJionViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (!cellHandler())
        return;
    QVariant data;
    if (indexPath.section() == kChatSection) {
        // Without the detail there is no group to open.
        if (!m_communityInfo)
            return;
        data = QVariant::fromValue<qulonglong>(m_communityInfo->imGroupId);
    }
    else if (indexPath.section() == kPostSection)
        data = postsData();
    cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}
