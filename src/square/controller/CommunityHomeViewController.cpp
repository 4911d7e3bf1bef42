#include "square/controller/CommunityHomeViewController.h"

#include "square/controller/detail/ScopeChangeNote.h"
#include "square/controller/detail/ScopePostPage.h"
#include "square/controller/detail/SquareScreenPush.h"
#include "square/controller/handler/CommunityContentCellHandler.h"
#include "square/service/PostService.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Log.h"

#include "uikit/UIImage.h"

#include <QColor>
#include <QPointer>

#include <any>

namespace {

constexpr double kHomeFailureSeconds = 1;
constexpr int kHomePostSection = 1;

} // namespace

CommunityHomeViewController::CommunityHomeViewController(quint64 communityId, const QString& communityName)
    : m_communityID(communityId)
    , m_communityName(communityName)
{
}

CommunityHomeViewController::~CommunityHomeViewController()
{
    removeAllObserver();
}

void CommunityHomeViewController::initData()
{
    ZqBaseTableViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
    m_postService = ZqBaseService::create<PostService>();
}

void CommunityHomeViewController::initContentView()
{
    ZqBaseTableViewController::initContentView();
    contentTableView()->setBackgroundColor(QColor(QStringLiteral("#f0f0f0")));
    loadData();
}

void CommunityHomeViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(m_communityName);
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("pencle_normal.png")),
                                                         UIImage::imageNamed(QStringLiteral("pencle_click.png")));
}

void CommunityHomeViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    addAllObserver();
}

void CommunityHomeViewController::loadData()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const QPointer<CommunityHomeViewController> guard(this);
    m_groupService->getCommunityWithID(
        m_communityID,
        [guard](const std::shared_ptr<CommunityDetailInfo>& detail) {
            if (!guard || !detail)
                return;
            guard->m_communityDetailInfo = detail;
            detail->communityId = guard->m_communityID;
            guard->loadPostData();
        },
        [](const QString& text) { ProgressHUDEx::instance().showDetailMsg(text, kHomeFailureSeconds); });
}

void CommunityHomeViewController::loadPostData()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const QPointer<CommunityHomeViewController> guard(this);
    m_postService->getLatestHotPostListWithCommunityID(
        m_communityID,
        [guard] {
            if (!guard)
                return;
            guard->m_scopePostArray = SquareCacheManager::instance().hotCommunityPostArrayForId(guard->m_communityID);
            guard->contentTableView()->reloadData();
        },
        [guard](const QString& text) {
            if (guard)
                guard->contentTableView()->reloadData();
            ProgressHUDEx::instance().showDetailMsg(text, kHomeFailureSeconds);
        });
}

void CommunityHomeViewController::createButtonClick()
{
    const quint64 communityId = m_communityID;
    pushSquareScreen(this, [communityId](LifeSquareContract& square) {
        return square.createPostEditorViewController(communityId, true);
    });
}

void CommunityHomeViewController::rightHeaderButtonClick(UIButton*)
{
    createButtonClick();
}

void CommunityHomeViewController::addAllObserver()
{
    if (m_observing)
        return;
    m_observing = true;
    if (const auto square = LifeSquareContract::lifeSquareInterface()) {
        square->communityAvatarChangesAddObserver(this, [this](const platform::Notification& note) { handleCommunityAvatarChange(note); });
        square->communityTagsChangesAddObserver(this, [this](const platform::Notification& note) { handleCommunityTagsChange(note); });
        square->communityIntroChangesAddObserver(this, [this](const platform::Notification& note) { handleCommunityIntroChange(note); });
    }
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    m_reloadPostObserver = center.addObserver(PostService::kReloadPostNotification,
                                              [this](const platform::Notification& note) { reloadTable(note); });
    m_deletePostObserver
        = center.addObserver(PostService::kDeletePostNotification, [this](const platform::Notification&) { deletePost(); });
}

void CommunityHomeViewController::removeAllObserver()
{
    if (!m_observing)
        return;
    m_observing = false;
    if (const auto square = LifeSquareContract::lifeSquareInterface()) {
        square->communityAvatarChangesRemoveObserver(this);
        square->communityTagsChangesRemoveObserver(this);
        square->communityIntroChangesRemoveObserver(this);
    }
    m_reloadPostObserver = {};
    m_deletePostObserver = {};
}

void CommunityHomeViewController::handleCommunityAvatarChange(const platform::Notification& note)
{
    const auto avatar = scopeChangeValue(note, m_communityID, QStringLiteral("avatarString"));
    if (!avatar || !m_communityDetailInfo)
        return;
    m_communityDetailInfo->avatar = avatar->toString();
    // Before the detail came there is no card row to reload.
    if (numberOfSectionsInTableView(contentTableView()) > 0)
        contentTableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimation::None);
}

void CommunityHomeViewController::handleCommunityTagsChange(const platform::Notification& note)
{
    const auto tags = scopeChangeValue(note, m_communityID, QStringLiteral("tags"));
    if (!tags || !m_communityDetailInfo)
        return;
    m_communityDetailInfo->tags = tags->value<QList<std::shared_ptr<TagInfo>>>();
    contentTableView()->reloadData();
}

void CommunityHomeViewController::handleCommunityIntroChange(const platform::Notification& note)
{
    const auto intro = scopeChangeValue(note, m_communityID, QStringLiteral("intro"));
    if (!intro || !m_communityDetailInfo)
        return;
    m_communityDetailInfo->intro = intro->toString();
    contentTableView()->reloadData();
}

void CommunityHomeViewController::reloadTable(const platform::Notification& note)
{
    // Only the first five are rows.
    reloadForScopePostNote(
        contentTableView(), note, m_communityID, m_scopePostArray, kHomePostSection,
        [](const HotPostWithComment& entry) { return entry.post ? entry.post->postId : 0; },
        CommunityContentCellHandler::kShownPosts);
}

void CommunityHomeViewController::deletePost()
{
    contentTableView()->reloadData();
}

QVariant CommunityHomeViewController::postsData() const
{
    return CommunityContentCellHandler::postsData(m_scopePostArray);
}

QVariant CommunityHomeViewController::detailAndPostsData() const
{
    QVariantList items;
    if (m_communityDetailInfo) {
        items << QVariant::fromValue(m_communityDetailInfo);
        if (m_scopePostArray)
            items << postsData();
    }
    return items;
}

int CommunityHomeViewController::numberOfSectionsInTableView(UITableView*)
{
    if (!m_communityDetailInfo)
        return 0;
    return m_scopePostArray ? 2 : 1;
}

int CommunityHomeViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, postsData())) : 0;
}

qreal CommunityHomeViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, postsData()) : 0;
}

UITableViewCell* CommunityHomeViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (!cellHandler())
        return ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    const QVariant data = indexPath.section() == 0 ? QVariant::fromValue(m_communityDetailInfo) : postsData();
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
}

void CommunityHomeViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, detailAndPostsData());
}

qreal CommunityHomeViewController::heightForHeaderInSection(UITableView* tableView, int section)
{
    return cellHandler() ? cellHandler()->heightForHeaderInSection(tableView, section, postsData()) : 0;
}

UIView* CommunityHomeViewController::viewForHeaderInSection(UITableView* tableView, int section)
{
    return cellHandler() ? cellHandler()->viewForHeaderInSection(tableView, section, detailAndPostsData()) : nullptr;
}

qreal CommunityHomeViewController::heightForFooterInSection(UITableView* tableView, int section)
{
    return cellHandler() ? cellHandler()->heightForFooterInSection(tableView, section, postsData()) : 0;
}

UIView* CommunityHomeViewController::viewForFooterInSection(UITableView* tableView, int section)
{
    if (!cellHandler())
        return nullptr;
    QVariant data;
    if (section == 0)
        data = m_isInvited ? QStringLiteral("YES") : QStringLiteral("NO");
    else if (section == kHomePostSection)
        data = postsData();
    return cellHandler()->viewForFooterInSection(tableView, section, data);
}
