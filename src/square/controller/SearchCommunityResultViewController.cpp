#include "square/controller/SearchCommunityResultViewController.h"

#include "square/controller/detail/CommunitySearchField.h"
#include "square/controller/detail/PagedLoad.h"
#include "square/controller/handler/SearchCommunityResultCellHandlers.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"

#include "platform/Log.h"

SearchCommunityResultViewController* SearchCommunityResultViewController::createWithHotString(const QString& hotString)
{
    auto* screen = ZqBaseViewController::create<SearchCommunityResultViewController>();
    screen->setCellHandler(std::make_unique<SearchHotWordCommunityResultCellHandler>(screen, nullptr));
    screen->setHotString(hotString);
    return screen;
}

SearchCommunityResultViewController::~SearchCommunityResultViewController()
{
    if (m_searchTextFiled)
        m_searchTextFiled->setDelegate(nullptr);
}

void SearchCommunityResultViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_isFirstEdite = false;
    m_groupService = ZqBaseService::create<GroupService>();
}

void SearchCommunityResultViewController::initNavigationHeader()
{
    ZqBasePullRefreshTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    UIButton* clear = navigationHeader()->setupRightButtonNormalStateImage(
        UIImage::imageNamed(QStringLiteral("hot_communitysearchdelete.png")), UIImage());
    if (clear)
        clear->setHidden(false);
}

void SearchCommunityResultViewController::viewDidLoad()
{
    ZqBasePullRefreshTableViewController::viewDidLoad();
    const qreal width = view()->bounds().width();
    m_searchTextFiled = community_search::makeSearchField(
        QRectF(width / 8 + 3, gStatusBarOffset + 8, 6 * width / 8 - 6, 32), 4);
    m_searchTextFiled->setDelegate(this);
    m_searchTextFiled->setText(m_hotString);
    // In front of the clear button, which the widened field covers.
    navigationHeader()->headerView()->addSubview(m_searchTextFiled);
    loadSearchData();
    addLoadMoreFooterView();
}

quint64 SearchCommunityResultViewController::beginSearch()
{
    // Counted first, so whatever the cancelled requests report is already out of date.
    ++m_searchGeneration;
    m_groupService->cancelAllNetRequestOperations();
    // A pull-up whose page was cancelled stops turning.
    if (UITableView* table = contentTableView())
        zq_endLoadMore(table);
    return m_searchGeneration;
}

void SearchCommunityResultViewController::loadSearchData()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const quint64 generation = beginSearch();
    const QPointer<SearchCommunityResultViewController> guard(this);
    m_groupService->getSearchCommunityWithHotWord(
        m_hotString, GroupService::kWayReload,
        [guard, generation](const QStringList& words, const QList<std::shared_ptr<CommunityDetailInfo>>& list, bool hasMore) {
            if (!guard || generation != guard->m_searchGeneration)
                return;
            guard->m_searchArray = list;
            guard->m_hotwordArray = words;
            paged_load::setHasMore(guard->contentTableView(), hasMore);
            guard->contentTableView()->reloadData();
        },
        [guard, generation](const QString& message) {
            if (guard && generation != guard->m_searchGeneration)
                return;
            ProgressHUDEx::instance().showMsg(message, false, kFailureSeconds);
        });
}

void SearchCommunityResultViewController::loadMoreData()
{
    ZqBasePullRefreshTableViewController::loadMoreData();
    UITableView* table = contentTableView();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(table);
        return;
    }
    const quint64 generation = m_searchGeneration;
    const QPointer<SearchCommunityResultViewController> guard(this);
    m_groupService->getSearchCommunityWithHotWord(
        m_hotString, GroupService::kWayMore,
        [guard, generation](const QStringList&, const QList<std::shared_ptr<CommunityDetailInfo>>& list, bool hasMore) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            zq_endLoadMore(table);
            // A page of an earlier search (or one asked while the list was cleared) is not this list's.
            if (generation != guard->m_searchGeneration || !guard->m_searchArray)
                return;
            guard->m_searchArray->append(list);
            paged_load::setHasMore(table, hasMore);
            table->reloadData();
        },
        [guard, generation](const QString& message) {
            if (guard) {
                zq_endLoadMore(guard->contentTableView());
                if (generation != guard->m_searchGeneration)
                    return;
                guard->contentTableView()->reloadData();
            }
            ProgressHUDEx::instance().showMsg(message, false, kFailureSeconds);
        });
}

int SearchCommunityResultViewController::numberOfSectionsInTableView(UITableView*)
{
    return m_searchArray ? 1 : 0;
}

int SearchCommunityResultViewController::numberOfRowsInSection(UITableView*, int)
{
    if (!m_searchArray)
        return 0;
    return m_searchArray->isEmpty() ? 1 : int(m_searchArray->size());
}

qreal SearchCommunityResultViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath&)
{
    return m_searchArray && !m_searchArray->isEmpty() ? kRowHeight : tableView->frame().height();
}

UITableViewCell* SearchCommunityResultViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const SearchCommunityRows rows{m_hotwordArray.value_or(QStringList()), m_searchArray.value_or(QList<std::shared_ptr<CommunityDetailInfo>>())};
    if (ZqBaseCellHandler* handler = cellHandler())
        return handler->cellForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(rows));
    return ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void SearchCommunityResultViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const SearchCommunityRows rows{{}, m_searchArray.value_or(QList<std::shared_ptr<CommunityDetailInfo>>())};
    if (ZqBaseCellHandler* handler = cellHandler())
        handler->didSelectRowAtIndexPath(tableView, indexPath, QVariant::fromValue(rows));
}

qreal SearchCommunityResultViewController::clearButtonRoom()
{
    return view()->bounds().width() / 8 - 10;
}

void SearchCommunityResultViewController::resizeSearchField(qreal by)
{
    QRectF frame = m_searchTextFiled->frame();
    frame.setWidth(frame.width() + by);
    m_searchTextFiled->setFrame(frame);
}

void SearchCommunityResultViewController::rightHeaderButtonClick(UIButton*)
{
    m_isFirstEdite = false;
    m_searchTextFiled->setText(QString());
    resizeSearchField(clearButtonRoom());
    // Nothing asked for the cleared keyword may come back into the list.
    beginSearch();
    m_searchArray.reset();
    m_hotwordArray.reset();
    contentTableView()->reloadData();
    m_searchTextFiled->becomeFirstResponder();
}

bool SearchCommunityResultViewController::shouldChangeCharactersInRange(UITextField* textField, NSRange, const QString&)
{
    if (!m_isFirstEdite) {
        m_isFirstEdite = true;
        if (textField->text().isEmpty())
            resizeSearchField(-clearButtonRoom());
    }
    return true;
}

bool SearchCommunityResultViewController::textFieldShouldReturn(UITextField* textField)
{
    LOG_INFO("----- 查找团体");
    textField->resignFirstResponder();
    m_hotString = textField->text();
    loadSearchData();
    return true;
}

void SearchCommunityResultViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBasePullRefreshTableViewController::scrollViewDidScroll(scrollView);
    if (m_searchTextFiled)
        m_searchTextFiled->resignFirstResponder();
}
