#include "square/controller/ScopeHomeViewController.h"

#include "square/controller/detail/ScopePostPage.h"
#include "square/controller/detail/SquareScreenPush.h"
#include "square/controller/handler/CommunityPostCellHandler.h"
#include "square/service/PostService.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"


#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UITableView.h"


ScopeHomeViewController::ScopeHomeViewController(quint64 scopeId, const QString& scopeName, bool isCommunity)
    : m_scopeID(scopeId)
    , m_scopeName(scopeName)
    , m_isCommunity(isCommunity)
{
}

void ScopeHomeViewController::initData()
{
    PostBaseViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
    setPostService(ZqBaseService::create<PostService>());
}

void ScopeHomeViewController::initNavigationHeader()
{
    PostBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(m_scopeName);
    const UIImage menu = UIImage::imageNamed(QStringLiteral("communityhome_rightbutton.png"));
    navigationHeader()->setupRightButtonNormalStateImage(menu, menu);
    navigationHeader()->setupButtonBesideRightButton(UIImage::imageNamed(QStringLiteral("pencle_normal.png")),
                                                     UIImage::imageNamed(QStringLiteral("pencle_click.png")),
                                                     [this](UIButton*) { onclickButtonBesideRightButton(); });
}

void ScopeHomeViewController::rightHeaderButtonClick(UIButton*)
{
    if (drawer())
        drawer()->openRightDrawer(true);
}

void ScopeHomeViewController::onclickButtonBesideRightButton()
{
    createButtonClick();
}

void ScopeHomeViewController::createButtonClick()
{
    // No role is asked: whoever sees the page may write.
    const quint64 id = m_scopeID;
    const bool isCommunity = m_isCommunity;
    pushSquareScreen(this, [id, isCommunity](LifeSquareContract& square) {
        return square.createPostEditorViewController(id, isCommunity);
    });
}

void ScopeHomeViewController::creatSupsensionButton()
{
    m_supsensionButton = addSupsensionButton(view(), [this] { onclickSupensionButton(); });
}

void ScopeHomeViewController::onclickSupensionButton()
{
    zq_beginRefreshing(contentTableView());
}

void ScopeHomeViewController::commentInputPanelWillShow(LifeSquareCommentInputComponent*)
{
    if (m_supsensionButton)
        m_supsensionButton->setHidden(true);
}

void ScopeHomeViewController::commentInputPanelWillHide(LifeSquareCommentInputComponent*)
{
    if (m_supsensionButton)
        m_supsensionButton->setHidden(false);
}

void ScopeHomeViewController::loadMoreData()
{
    PostBaseViewController::loadMoreData();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(contentTableView());
        return;
    }
    const QPointer<ScopeHomeViewController> guard(this);
    const auto success = [guard](bool hasMore) {
        if (!guard)
            return;
        UITableView* table = guard->contentTableView();
        zq_setLoadMoreFlag(table, hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                          : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
        table->reloadData();
        zq_endLoadMore(table);
    };
    const auto failure = [guard](const QString& text) {
        showFailure(text);
        if (guard)
            zq_endLoadMore(guard->contentTableView());
    };
    if (m_isCommunity)
        postService()->getCommunityPostListMoreByScopeID(m_scopeID, success, failure);
    else
        postService()->getTeamPostListMoreByScopeID(m_scopeID, success, failure);
}

void ScopeHomeViewController::requestScopePosts(std::function<void()> success, std::function<void(const QString&)> failure)
{
    if (m_isCommunity)
        postService()->getCommunityPostListByScopeID(m_scopeID, std::move(success), std::move(failure));
    else
        postService()->getTeamPostListByScopeID(m_scopeID, std::move(success), std::move(failure));
}

void ScopeHomeViewController::reloadTable(const platform::Notification& note)
{
    reloadForScopePostNote(contentTableView(), note, m_scopeID, m_scopePostArray, postSection(),
                           [](const PostWithComment& entry) { return entry.postInfo ? entry.postInfo->postId : 0; });
}

void ScopeHomeViewController::deletePost(const platform::Notification&)
{
    contentTableView()->reloadData();
}

void ScopeHomeViewController::drawerWillOpen()
{
    view()->setUserInteractionEnabled(false);
}

void ScopeHomeViewController::drawerDidClose()
{
    view()->setUserInteractionEnabled(true);
}

SquareCacheListPtr<PostWithComment> ScopeHomeViewController::cachedScopePosts() const
{
    SquareCacheManager& cache = SquareCacheManager::instance();
    return m_isCommunity ? cache.communityPostArrayForId(m_scopeID) : cache.teamPostArrayForId(m_scopeID);
}

void ScopeHomeViewController::adoptScopePosts()
{
    if (!m_scopePostArray)
        m_scopePostArray = cachedScopePosts();
}

QVariant ScopeHomeViewController::postsData() const
{
    return CommunityPostCellHandler::postsData(m_scopePostArray);
}

void ScopeHomeViewController::showFailure(const QString& text)
{
    ProgressHUDEx::instance().showMsg(text, false, kFailureSeconds);
}
