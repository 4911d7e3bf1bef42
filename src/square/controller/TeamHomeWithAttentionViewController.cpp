#include "square/controller/TeamHomeWithAttentionViewController.h"

#include "square/controller/detail/ScopeChangeNote.h"
#include "square/service/PostService.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UITableView.h"

#include <QColor>

namespace {

constexpr int kTeamCardSection = 0;

} // namespace

TeamHomeWithAttentionViewController::TeamHomeWithAttentionViewController(quint64 teamId, const QString& teamName)
    : ScopeHomeViewController(teamId, teamName, false)
{
}

TeamHomeWithAttentionViewController::~TeamHomeWithAttentionViewController()
{
    removeAllObserver();
}

void TeamHomeWithAttentionViewController::initContentView()
{
    ScopeHomeViewController::initContentView();
    contentTableView()->setBackgroundColor(QColor(QStringLiteral("#F0F0F0")));
}

void TeamHomeWithAttentionViewController::viewDidLoad()
{
    ScopeHomeViewController::viewDidLoad();
    addAllObserver();
    creatSupsensionButton();
    loadTeamData();
}

void TeamHomeWithAttentionViewController::stopActivity()
{
    if (!m_activityView)
        return;
    m_activityView->stopAnimating();
    m_activityView->removeFromSuperview();
    m_activityView->deleteLater();
    m_activityView = nullptr;
}

void TeamHomeWithAttentionViewController::loadTeamData()
{
    stopActivity();
    m_activityView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    m_activityView->setFrame(view()->bounds());
    view()->addSubview(m_activityView);
    m_activityView->startAnimating();
    const auto cached = cachedScopePosts();
    if (cached->count() > 0)
        cached->removeAllObjects();
    if (!CommonMethods::isNetworkAvaible(true)) {
        stopActivity();
        zq_endRefreshing(contentTableView());
        return;
    }
    const QPointer<TeamHomeWithAttentionViewController> guard(this);
    groupService()->getTeamWithId(
        teamID(),
        [guard](const std::shared_ptr<TeamDetailInfo>& detail) {
            if (!guard || !detail)
                return;
            zq_setLoadMoreFlag(guard->contentTableView(), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
            guard->m_teamInfo = detail;
            detail->teamId = guard->teamID();
            guard->loadTeamPostData();
        },
        [guard](const QString& text) {
            LOG_INFO("------獲取小組信息出錯！");
            if (guard)
                guard->stopActivity();
            showFailure(text);
        });
}

void TeamHomeWithAttentionViewController::loadTeamPostData()
{
    if (!CommonMethods::isNetworkAvaible(true)) {
        stopActivity();
        zq_endRefreshing(contentTableView());
        return;
    }
    const QPointer<TeamHomeWithAttentionViewController> guard(this);
    requestScopePosts(
        [guard] {
            if (!guard)
                return;
            guard->stopActivity();
            guard->adoptScopePosts();
            guard->contentTableView()->reloadData();
        },
        [guard](const QString& text) {
            LOG_INFO("------獲取小組帖子列表出錯!");
            if (guard) {
                guard->stopActivity();
                // The detail came: its card shows without the posts.
                guard->contentTableView()->reloadData();
            }
            showFailure(text);
        });
}

void TeamHomeWithAttentionViewController::loadData()
{
    ScopeHomeViewController::loadData();
    UITableView* table = contentTableView();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(table);
        return;
    }
    const QPointer<TeamHomeWithAttentionViewController> guard(this);
    groupService()->getTeamWithId(
        teamID(),
        [guard](const std::shared_ptr<TeamDetailInfo>& detail) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            if (detail) {
                zq_setLoadMoreFlag(table, ZqRefreshLoadMoreContentView::LoadMoreAvailable);
                guard->m_teamInfo = detail;
                detail->teamId = guard->teamID();
                table->reloadData();
            }
            zq_endRefreshing(table);
        },
        [guard](const QString& text) {
            showFailure(text);
            if (guard)
                zq_endRefreshing(guard->contentTableView());
        });
    requestScopePosts(
        [guard] {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            zq_setLoadMoreFlag(table, ZqRefreshLoadMoreContentView::LoadMoreAvailable);
            guard->adoptScopePosts();
            table->reloadData();
            zq_endRefreshing(table);
        },
        [guard](const QString& text) {
            showFailure(text);
            if (guard)
                zq_endRefreshing(guard->contentTableView());
        });
}

void TeamHomeWithAttentionViewController::cancelFollow(quint64 teamId)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    ProgressHUDEx::instance().showMsg(QStringLiteral("正在取消关注..."), false, kFailureSeconds);
    const QPointer<TeamHomeWithAttentionViewController> guard(this);
    groupService()->cancelFollowTeamWithId(
        teamId,
        [guard, teamId] {
            if (!guard)
                return;
            platform::NotificationCenter::defaultCenter().post(LifeSquareContract::kQuitTeam, teamId);
            ProgressHUDEx::instance().showMsg(QStringLiteral("取消关注成功！"), false, kFailureSeconds);
            zq_popViewControllerAnimated(guard.data(), true);
        },
        [](const QString& text) { ProgressHUDExt::instance().show(true, text); });
}

void TeamHomeWithAttentionViewController::addAllObserver()
{
    if (m_observing)
        return;
    m_observing = true;
    if (const auto square = LifeSquareContract::lifeSquareInterface()) {
        square->teamIntroChangesAddObserver(this, [this](const platform::Notification& note) { handleTeamIntroChange(note); });
        square->teamAvatarChangesAddObserver(this, [this](const platform::Notification& note) { handleTeamAvatarChange(note); });
    }
    m_postChangeObserver = platform::NotificationCenter::defaultCenter().addObserver(
        PostService::kReloadPostNotification, [this](const platform::Notification& note) { handlePostAndCommentChange(note); });
}

void TeamHomeWithAttentionViewController::removeAllObserver()
{
    if (!m_observing)
        return;
    m_observing = false;
    if (const auto square = LifeSquareContract::lifeSquareInterface()) {
        square->teamIntroChangesRemoveObserver(this);
        square->teamAvatarChangesRemoveObserver(this);
    }
    m_postChangeObserver = {};
}

void TeamHomeWithAttentionViewController::handleTeamIntroChange(const platform::Notification& note)
{
    const auto intro = scopeChangeValue(note, teamID(), QStringLiteral("intro"));
    if (!intro || !m_teamInfo)
        return;
    m_teamInfo->intro = intro->toString();
    contentTableView()->reloadData();
}

void TeamHomeWithAttentionViewController::handleTeamAvatarChange(const platform::Notification& note)
{
    const auto avatar = scopeChangeValue(note, teamID(), QStringLiteral("avatarString"));
    if (!avatar || !m_teamInfo)
        return;
    m_teamInfo->avatar = avatar->toString();
    // With no sections yet there is no card row to reload.
    if (numberOfSectionsInTableView(contentTableView()) > 0)
        contentTableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, kTeamCardSection)},
                                                   UITableViewRowAnimation::None);
}

void TeamHomeWithAttentionViewController::handlePostAndCommentChange(const platform::Notification&)
{
    if (scopePostArray())
        contentTableView()->reloadSections({kPostSection}, UITableViewRowAnimation::Fade);
}

int TeamHomeWithAttentionViewController::numberOfSectionsInTableView(UITableView*)
{
    if (scopePostArray())
        return 2;
    return m_teamInfo ? 1 : 0;
}

int TeamHomeWithAttentionViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, postsData())) : 0;
}

qreal TeamHomeWithAttentionViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, postsData()) : 0;
}

UITableViewCell* TeamHomeWithAttentionViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                            const NSIndexPath& indexPath)
{
    if (!cellHandler())
        return ScopeHomeViewController::cellForRowAtIndexPath(tableView, indexPath);
    const QVariant data = indexPath.section() == kTeamCardSection ? QVariant::fromValue(m_teamInfo) : postsData();
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
}

void TeamHomeWithAttentionViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, postsData());
}

qreal TeamHomeWithAttentionViewController::heightForFooterInSection(UITableView* tableView, int section)
{
    if (!cellHandler() || !m_teamInfo)
        return 0;
    return cellHandler()->heightForFooterInSection(tableView, section, QVariant::fromValue(m_teamInfo));
}

UIView* TeamHomeWithAttentionViewController::viewForFooterInSection(UITableView* tableView, int section)
{
    if (!cellHandler() || !m_teamInfo)
        return nullptr;
    return cellHandler()->viewForFooterInSection(tableView, section, QVariant::fromValue(m_teamInfo));
}
