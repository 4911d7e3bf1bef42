#include "find_friend/controller/FindFriendResultViewController.h"

#include "find_friend/view/LoadMoreFooterView.h"
#include "find_friend/view/SearchFriendBaseCellHandler.h"

#include "register/GuideNetRequestInterface.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "user/core/CurUserInfo.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UITableView.h"

namespace {

// How close to the end of the list a scroll asks for the next page.
constexpr qreal kLoadMoreDistance = 45;

std::shared_ptr<GuideNetRequestInterface> guideRequests()
{
    return std::dynamic_pointer_cast<GuideNetRequestInterface>(
        InterfaceFactory::factory().interfaceFor(InterfaceFactory::kGuideInterface));
}

} // namespace

FindFriendResultViewController::~FindFriendResultViewController()
{
    m_observers.removeAllObservers();
    if (m_afNetOperation)
        m_afNetOperation->cancel();
}

void FindFriendResultViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    navigationHeader()->setupTitle(kTitle);
    navigationHeader()->setupLeftButtonWithDefaultImage();
    m_firstLoading = true;
    if (const auto sns = SNSInterfaceInstance::singleton()) {
        const auto handlerFor = [this](bool followed) {
            return [this, followed](const platform::Notification& notification) {
                if (const auto* pair = std::any_cast<QVariantList>(&notification.object))
                    handleFollowChange(*pair, followed);
            };
        };
        sns->userMakeANewFollowAddObserver(m_observers, handlerFor(true));
        sns->userRemoveAFollowAddObserver(m_observers, handlerFor(false));
    }
}

void FindFriendResultViewController::viewDidAppear(bool animated)
{
    ZqBaseTableViewController::viewDidAppear(animated);
    m_firstLoading = false;
}

void FindFriendResultViewController::setRequestParam(const std::optional<FindFriendRequestPram>& param,
                                                     qsizetype firstPageCount)
{
    m_requestParam = param;
    m_lastPageCount = firstPageCount;
}

void FindFriendResultViewController::setSearchCellHandler(std::unique_ptr<SearchFriendBaseCellHandler> handler)
{
    setCellHandler(std::move(handler));
}

SearchFriendBaseCellHandler* FindFriendResultViewController::searchHandler() const
{
    return dynamic_cast<SearchFriendBaseCellHandler*>(cellHandler());
}

void FindFriendResultViewController::handleFollowChange(const QVariantList& pair, bool followed)
{
    if (pair.size() != 2 || pair.at(0).toULongLong() != CurUserInfo::instance().qwUid() || !searchHandler())
        return;
    const int row = searchHandler()->markFollowed(m_datas, pair.at(1).toULongLong(), followed);
    if (row >= 0 && contentTableView())
        contentTableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Automatic);
}

// MARK: paging

void FindFriendResultViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseTableViewController::scrollViewDidScroll(scrollView);
    if (scrollView != contentTableView() || m_firstLoading || m_finishLoadAllData || m_moreLoading)
        return;
    const qreal seenBottom = scrollView->contentOffset().y() + scrollView->bounds().height() - scrollView->contentInset().bottom;
    if (seenBottom <= scrollView->contentSize().height() - kLoadMoreDistance)
        return;
    // The server's own count decides: a full page that held the login user is not the last.
    if (!m_requestParam || m_lastPageCount < kPageSize)
        return;
    loadNextPage();
}

void FindFriendResultViewController::loadNextPage()
{
    m_moreLoading = true;
    loadMoreViewStateHandle(LoadMoreFooterView::Loading);
    ++m_requestParam->curentPage;
    handleNetRequestWithPrama(*m_requestParam);
}

void FindFriendResultViewController::handleNetRequestWithPrama(const FindFriendRequestPram& param)
{
    const auto guide = guideRequests();
    if (!guide) {
        pageArrived(false, QString(), {}, 0);
        return;
    }
    const QPointer<FindFriendResultViewController> guard(this);
    m_afNetOperation = guide->findFriendsNetRequestWithParam(
        param, [guard](const HTTPRequestOperation::Ptr&, const QString& error, bool success,
                       const QList<FindFriendResultModel>& people, qsizetype pageCount) {
            if (!guard)
                return;
            QVariantList records;
            for (const FindFriendResultModel& person : people)
                records.append(QVariant::fromValue(person));
            guard->pageArrived(success, error, records, pageCount);
        });
}

void FindFriendResultViewController::pageArrived(bool success, const QString& error, const QVariantList& people,
                                                 qsizetype pageCount)
{
    m_afNetOperation.reset();
    if (success) {
        m_datas.append(people);
        m_lastPageCount = pageCount;
        if (pageCount < kPageSize)
            m_finishLoadAllData = true;
    } else {
        NotifyHUD::presentErrorNotify(error);
    }
    m_moreLoading = false;
    if (m_finishLoadAllData) {
        if (m_datas.isEmpty()) {
            loadMoreViewStateHandle(LoadMoreFooterView::NoData);
        } else if (contentTableView()) {
            contentTableView()->setTableFooterView(nullptr);
            m_loadMoreView = nullptr;
        }
    } else if (m_loadMoreView && !m_loadMoreView->isHidden()) {
        m_loadMoreView->setHidden(true);
    }
    if (contentTableView())
        contentTableView()->reloadData();
}

void FindFriendResultViewController::loadMoreViewStateHandle(int state)
{
    if (!m_loadMoreView && contentTableView()) {
        m_loadMoreView = new LoadMoreFooterView();
        contentTableView()->setTableFooterView(m_loadMoreView);
    }
    if (m_loadMoreView)
        m_loadMoreView->loadMoreViewStateHandle(state);
}

// MARK: table

int FindFriendResultViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, m_datas)) : 0;
}

qreal FindFriendResultViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, QVariant()) : 0;
}

UITableViewCell* FindFriendResultViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (!cellHandler())
        return ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, m_datas);
}

void FindFriendResultViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, m_datas);
}
