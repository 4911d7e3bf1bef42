#include "square/controller/CommunityHomeMoreContentListViewController.h"

#include "square/controller/detail/ScopePostPage.h"
#include "square/controller/detail/SquareScreenPush.h"
#include "square/controller/handler/CommunityPostCellHandler.h"
#include "square/service/PostService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"

#include <any>

namespace {

constexpr double kMoreListFailureSeconds = 1;

void showListToast(const QString& text)
{
    ProgressHUDExt::instance().show(true, text);
}

} // namespace

CommunityHomeMoreContentListViewController*
CommunityHomeMoreContentListViewController::create(const std::shared_ptr<CommunityDetailInfo>& detail)
{
    auto* screen = ZqBaseViewController::create<CommunityHomeMoreContentListViewController>();
    screen->setCommunityDetailInfo(detail);
    auto handler = std::make_unique<CommunityPostCellHandler>(screen, nullptr);
    screen->setCellHandler(std::move(handler));
    return screen;
}

void CommunityHomeMoreContentListViewController::initData()
{
    PostBaseViewController::initData();
    setPostService(ZqBaseService::create<PostService>());
}

void CommunityHomeMoreContentListViewController::initContentView()
{
    PostBaseViewController::initContentView();
    // The community's own entry: a list pushed over another community's never shows its posts.
    m_scopePostArray = SquareCacheManager::instance().communityPostArrayForId(communityId());
    loadCommunityPostData();
    creatSupsensionView();
}

void CommunityHomeMoreContentListViewController::initNavigationHeader()
{
    PostBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(m_communityDetailInfo ? m_communityDetailInfo->name : QString());
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("pencle_normal.png")),
                                                         UIImage::imageNamed(QStringLiteral("pencle_click.png")));
}

void CommunityHomeMoreContentListViewController::requestFirstPage(std::function<void()> done, std::function<void()> failed)
{
    const QPointer<CommunityHomeMoreContentListViewController> guard(this);
    postService()->getCommunityPostListByScopeID(
        communityId(),
        [guard, done] {
            if (guard)
                done();
        },
        [guard, failed](const QString& text) {
            showListToast(text);
            if (guard)
                failed();
        });
}

void CommunityHomeMoreContentListViewController::loadCommunityPostData()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    requestFirstPage([this] { contentTableView()->reloadData(); }, [] {});
}

void CommunityHomeMoreContentListViewController::loadData()
{
    PostBaseViewController::loadData();
    UITableView* table = contentTableView();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(table);
        return;
    }
    requestFirstPage(
        [this] {
            zq_setLoadMoreFlag(contentTableView(), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
            contentTableView()->reloadData();
            zq_endRefreshing(contentTableView());
        },
        [this] { zq_endRefreshing(contentTableView()); });
}

void CommunityHomeMoreContentListViewController::loadMoreData()
{
    PostBaseViewController::loadMoreData();
    UITableView* table = contentTableView();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(table);
        return;
    }
    const QPointer<CommunityHomeMoreContentListViewController> guard(this);
    postService()->getCommunityPostListMoreByScopeID(
        communityId(),
        [guard](bool hasMore) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            zq_setLoadMoreFlag(table, hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                              : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
            table->reloadData();
            zq_endLoadMore(table);
        },
        [guard](const QString& text) {
            ProgressHUDEx::instance().showMsg(text, false, kMoreListFailureSeconds);
            if (guard)
                zq_endLoadMore(guard->contentTableView());
        });
}

void CommunityHomeMoreContentListViewController::creatSupsensionView()
{
    m_supsensionButton = addSupsensionButton(view(), [this] { onclickSupensionButton(); });
}

void CommunityHomeMoreContentListViewController::onclickSupensionButton()
{
    zq_beginRefreshing(contentTableView());
}

void CommunityHomeMoreContentListViewController::rightHeaderButtonClick(UIButton*)
{
    const quint64 id = communityId();
    pushSquareScreen(this, [id](LifeSquareContract& square) { return square.createPostEditorViewController(id, true); });
}

void CommunityHomeMoreContentListViewController::commentInputPanelWillShow(LifeSquareCommentInputComponent*)
{
    if (m_supsensionButton)
        m_supsensionButton->setHidden(true);
}

void CommunityHomeMoreContentListViewController::commentInputPanelWillHide(LifeSquareCommentInputComponent*)
{
    if (m_supsensionButton)
        m_supsensionButton->setHidden(false);
}

void CommunityHomeMoreContentListViewController::reloadTable(const platform::Notification& note)
{
    reloadForScopePostNote(contentTableView(), note, communityId(), m_scopePostArray, 0,
                           [](const PostWithComment& entry) { return entry.postInfo ? entry.postInfo->postId : 0; });
}

void CommunityHomeMoreContentListViewController::deletePost(const platform::Notification&)
{
    contentTableView()->reloadData();
}

QVariant CommunityHomeMoreContentListViewController::tableData() const
{
    return CommunityPostCellHandler::postsData(m_scopePostArray);
}

int CommunityHomeMoreContentListViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, tableData())) : 0;
}

qreal CommunityHomeMoreContentListViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, tableData()) : 0;
}

UITableViewCell* CommunityHomeMoreContentListViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                                   const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, tableData())
                         : PostBaseViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void CommunityHomeMoreContentListViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, tableData());
}
