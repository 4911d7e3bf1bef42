#include "square/controller/SearchScopeAndPostComponent.h"

#include "square/model/SquarePostCommentProcessor.h"
#include "square/view/SearchEmplyCell.h"

#include "ui_framework/category/UISearchBar_MethodExt.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "richtext/input/InputCommentToolPanel.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIViewController.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kSearchNetworkMessageKey = u"Common_msg_Network_DisConnect"_s;

void showSearchNetworkMessage()
{
    ProgressHUDEx::instance().showDetailMsg(platform::localizedString(kSearchNetworkMessageKey), 2.0);
}

} // namespace

SearchScopeAndPostComponent::SearchScopeAndPostComponent(UIViewController* controller, const QRectF& frame)
    : SearchScopeAndPostComponent(controller, frame,
                                  Variant{u"搜索小组\\团体\\帖子"_s, true, UIFont::fontWithName(u"Helvetica"_s, 14)})
{
}

SearchScopeAndPostComponent::SearchScopeAndPostComponent(UIViewController* controller, const QRectF& frame, Variant variant)
    : m_variant(std::move(variant)), m_controller(controller)
{
    m_searchService = ZqBaseService::create<SearchService>();
    m_searchService->isSearchCommunity = m_variant.searchesCommunities;
    viewInit(frame);
    createHandlerList();
}

SearchScopeAndPostComponent::~SearchScopeAndPostComponent()
{
    if (m_pendingSearch)
        platform::Clock::shared().cancel(*m_pendingSearch);
    m_uiDataDic.clear();
    if (m_searchController) {
        m_searchController->setDelegate(nullptr);
        m_searchController->setSearchResultsDataSource(nullptr);
        m_searchController->setSearchResultsDelegate(nullptr);
    }
    m_searchController.reset();
    m_cellHandler.reset();
    m_searchService.reset();
    if (!m_searchBar)
        return;
    if (m_searchBar->superview())
        m_searchBar->setDelegate(nullptr);
    else
        delete m_searchBar.data(); // never put into a view
}

void SearchScopeAndPostComponent::viewInit(const QRectF& frame)
{
    m_searchBar = new UISearchBar(frame);
    m_searchBar->setDelegate(this);
    m_searchBar->setClipsToBounds(true);
    m_searchBar->setPlaceholder(m_variant.placeholder);
    m_searchBar->setTintColor(Qt::white);
    // One flat colour: held at the display's density, it shows the same at any size.
    changeSearchBarBackground(m_searchBar, UIImage::imageNamedAtDisplayDensity(u"friend_classified_bg.png"_s));
    m_searchBar->setBarTintColor(Qt::transparent);
    if (!m_controller)
        return;
    m_searchController = std::make_unique<UISearchDisplayController>(m_searchBar, m_controller);
    m_searchController->setDelegate(this);
    m_searchController->setSearchResultsDataSource(this);
    m_searchController->setSearchResultsDelegate(this);
    if (UITableView* results = resultsTableView()) {
        results->setTableFooterView(new UIView());
        results->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
        results->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    }
    addLoadFooterView();
}

void SearchScopeAndPostComponent::createHandlerList()
{
    // Built tail first: each handler answers its own kind's sections and passes the rest on.
    auto posts = std::make_unique<SearchPostResultCellHandler>(m_controller, nullptr, m_searchService);
    posts->setDelegate(this);
    auto teams = std::make_unique<SearchTeamResultCellHandler>(m_controller, std::move(posts), m_searchService);
    teams->setDelegate(this);
    if (!m_variant.searchesCommunities) {
        m_cellHandler = std::move(teams);
        return;
    }
    auto communities = std::make_unique<SearchCommunityResultCellHandler>(m_controller, std::move(teams), m_searchService);
    communities->setDelegate(this);
    m_cellHandler = std::move(communities);
}

void SearchScopeAndPostComponent::addLoadFooterView()
{
    UITableView* results = resultsTableView();
    if (!results)
        return;
    const std::weak_ptr<bool> alive = m_alive;
    zq_addPullToLoadMoreWithActionHandler(results, [this, alive](ZqRefreshControl*) {
        if (!alive.expired())
            searchMore();
    });
    setFooterViweState();
}

UITableView* SearchScopeAndPostComponent::resultsTableView() const
{
    return m_searchController ? m_searchController->searchResultsTableView() : nullptr;
}

void SearchScopeAndPostComponent::beginSearch()
{
    if (m_searchBar)
        m_searchBar->becomeFirstResponder();
}

void SearchScopeAndPostComponent::endSearch()
{
    if (m_searchBar)
        m_searchBar->resignFirstResponder();
}

void SearchScopeAndPostComponent::changeSearchDisplayControllerFrame(const QRectF& frame)
{
    m_resultsFrame = frame;
    if (UITableView* results = resultsTableView())
        results->setFrame(frame);
}

// Searching.

void SearchScopeAndPostComponent::supersede()
{
    ++m_searchSerial;
    if (m_pendingSearch) {
        platform::Clock::shared().cancel(*m_pendingSearch);
        m_pendingSearch.reset();
    }
}

void SearchScopeAndPostComponent::scheduleSearch()
{
    const std::weak_ptr<bool> alive = m_alive;
    m_pendingSearch = platform::Clock::shared().schedule(platform::DispatchQueue::main(), kKeystrokeDelay, [this, alive] {
        if (alive.expired())
            return;
        m_pendingSearch.reset();
        filterContentForSearchText(m_searchBar ? m_searchBar->text() : QString());
    });
}

void SearchScopeAndPostComponent::filterContentForSearchText(const QString& text)
{
    supersede();
    m_uiDataDic.clear();
    if (!CommonMethods::isNetworkAvaible(false)) {
        showSearchNetworkMessage();
        return;
    }
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    if (isWordCountMoreThanLimit(trimmed))
        ProgressHUDEx::instance().showDetailMsg(kLimitMessage, 3.0);
    m_searchText = cutOfContent(trimmed);

    const std::weak_ptr<bool> alive = m_alive;
    const quint64 serial = m_searchSerial;
    m_searchService->getPostsAndScopesListWithKeyWord(
        m_searchText, SearchService::kWayLatest,
        [this, alive, serial](const SearchService::SearchDataDict& result, quint64 posts, quint64 communities, quint64 teams,
                              bool hasMore) {
            if (alive.expired() || serial != m_searchSerial)
                return;
            applyFirstPage(result, posts, communities, teams, hasMore);
        },
        [this, alive, serial](const QString& message) {
            if (alive.expired() || serial != m_searchSerial)
                return;
            ProgressHUDEx::instance().showMsg(message, false, 1.5);
        });
}

void SearchScopeAndPostComponent::applyFirstPage(const SearchService::SearchDataDict& result, quint64 posts,
                                                 quint64 communities, quint64 teams, bool hasMore)
{
    m_uiDataDic = result;
    m_postListTotal = posts;
    m_teamListTotal = teams;
    if (m_variant.searchesCommunities)
        m_communityListTotal = communities;
    m_isHaveMoreData = hasMore;
    reloadTable();
}

void SearchScopeAndPostComponent::searchMore()
{
    UITableView* results = resultsTableView();
    if (!CommonMethods::isNetworkAvaible(false)) {
        showSearchNetworkMessage();
        if (results)
            zq_endLoadMore(results);
        return;
    }
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 serial = m_searchSerial;
    m_searchService->getPostsAndScopesListWithKeyWord(
        m_searchText, SearchService::kWayMore,
        [this, alive, serial](const SearchService::SearchDataDict& result, quint64, quint64, quint64, bool hasMore) {
            if (alive.expired() || serial != m_searchSerial)
                return;
            m_uiDataDic = result;
            m_isHaveMoreData = hasMore;
            if (UITableView* table = resultsTableView())
                zq_endLoadMore(table);
            reloadTable();
        },
        [this, alive, serial](const QString& message) {
            if (alive.expired() || serial != m_searchSerial)
                return;
            if (UITableView* table = resultsTableView())
                zq_endLoadMore(table);
            ProgressHUDEx::instance().showMsg(message, false, 1.5);
        });
}

void SearchScopeAndPostComponent::reloadDataFromNetWithType(quint64 type)
{
    const QString text = m_searchBar ? m_searchBar->text() : QString();
    filterContentForSearchText(text);
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 serial = m_searchSerial;
    m_searchService->getUpdateWithKeyWord(
        text, type,
        [this, alive, serial](const SearchService::SearchDataDict& result, quint64 posts, quint64 communities, quint64 teams,
                              bool hasMore) {
            if (!alive.expired() && serial == m_searchSerial)
                applyFirstPage(result, posts, communities, teams, hasMore);
        },
        [this, alive, serial](const QString& message) {
            if (!alive.expired() && serial == m_searchSerial)
                ProgressHUDEx::instance().showMsg(message, false, 1.5);
        });
}

// The keyword limit.

qint64 SearchScopeAndPostComponent::lengthOfContent(const QString& text)
{
    return InputCommentToolPanel::lengthOfContentAsSinaWeibo(text);
}

bool SearchScopeAndPostComponent::isWordCountMoreThanLimit(const QString& text)
{
    return lengthOfContent(text) > kKeywordLimit;
}

QString SearchScopeAndPostComponent::cutOfContent(const QString& text)
{
    return SquarePostCommentProcessor::cutOutContent(text, kKeywordCutWeight);
}

// The table's state.

void SearchScopeAndPostComponent::reloadTable()
{
    setFooterViweState();
    if (UITableView* results = resultsTableView())
        results->reloadData();
}

bool SearchScopeAndPostComponent::judgeIsSingle() const
{
    int found = (m_teamListTotal != 0) + (m_postListTotal != 0);
    if (m_variant.searchesCommunities)
        found += m_communityListTotal != 0;
    return found != 1;
}

void SearchScopeAndPostComponent::setFooterViweState()
{
    UITableView* results = resultsTableView();
    ZqRefreshControl* footer = results ? zq_loadMoreControl(results) : nullptr;
    if (!footer)
        return;
    if (isEmptyData() || judgeIsSingle()) {
        footer->setHidden(true);
        zq_setLoadMoreFlag(results, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
        return;
    }
    footer->setHidden(false);
    zq_setLoadMoreFlag(results, m_isHaveMoreData ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                                 : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
}

QString SearchScopeAndPostComponent::getGroupCateNameWithSection(qint64 section) const
{
    const std::optional<quint64> key = m_searchService->getGroupCateKeyWithSection(section);
    if (key == SearchService::kSearchTeam)
        return platform::format("小组 ( %tu )", m_teamListTotal);
    if (key == SearchService::kSearchCommunity && m_variant.searchesCommunities)
        return platform::format("社团 ( %tu )", m_communityListTotal);
    if (key == SearchService::kSearchPost)
        return platform::format("帖子 ( %tu )", m_postListTotal);
    return {};
}

quint64 SearchScopeAndPostComponent::getCateNumWithSection(qint64 section) const
{
    const std::optional<quint64> key = m_searchService->getGroupCateKeyWithSection(section);
    if (key == SearchService::kSearchTeam)
        return m_teamListTotal;
    if (key == SearchService::kSearchCommunity)
        return m_communityListTotal;
    if (key == SearchService::kSearchPost)
        return m_postListTotal;
    return 0;
}

SearchResultData SearchScopeAndPostComponent::resultData(quint64 total) const
{
    return SearchResultData{m_searchText.trimmed(), total, m_uiDataDic};
}

// The search bar and the search display.

void SearchScopeAndPostComponent::searchBarCancelButtonClicked(UISearchBar* searchBar)
{
    LOG_INFO(" ----- cancel Button click!");
    searchBar->setText(QString());
}

void SearchScopeAndPostComponent::searchBarSearchButtonClicked(UISearchBar* searchBar)
{
    filterContentForSearchText(searchBar->text());
}

void SearchScopeAndPostComponent::searchDisplayControllerWillBeginSearch(UISearchDisplayController*)
{
    if (m_delegate)
        m_delegate->searchScopeAndPostWillBeginSearch();
}

void SearchScopeAndPostComponent::searchDisplayControllerDidBeginSearch(UISearchDisplayController*)
{
    if (!m_searchBar)
        return;
    m_searchBar->setShowsCancelButton(true, true);
    if (UIButton* cancel = m_searchBar->cancelButton()) {
        cancel->setTitleColor(QColor(94, 80, 67), UIControlStateFlag::Normal);
        cancel->setTitleShadowColor(Qt::transparent, UIControlStateFlag::Normal);
    }
}

void SearchScopeAndPostComponent::willShowSearchResultsTableView(UISearchDisplayController*, UITableView* tableView)
{
    tableView->setContentInset(UIEdgeInsets());
    tableView->setScrollIndicatorInsets(UIEdgeInsets());
    if (m_delegate)
        m_delegate->willShowSearchResultsTableView();
}

void SearchScopeAndPostComponent::searchDisplayControllerDidEndSearch(UISearchDisplayController*)
{
    // A search still waiting for the keys to rest belongs to the display that ended.
    if (m_pendingSearch) {
        platform::Clock::shared().cancel(*m_pendingSearch);
        m_pendingSearch.reset();
    }
    if (m_delegate)
        m_delegate->searchScopeAndPostDidEndSearch();
}

bool SearchScopeAndPostComponent::shouldReloadTableForSearchString(UISearchDisplayController*, const QString&)
{
    // The table empties at once; the search waits for the keys to rest.
    supersede();
    m_uiDataDic.clear();
    setFooterViweState();
    scheduleSearch();
    return true;
}

bool SearchScopeAndPostComponent::shouldReloadTableForSearchScope(UISearchDisplayController* controller, int)
{
    return shouldReloadTableForSearchString(controller, m_searchBar ? m_searchBar->text() : QString());
}

// The results table.

int SearchScopeAndPostComponent::numberOfSectionsInTableView(UITableView*)
{
    return isEmptyData() ? 1 : int(m_uiDataDic.size());
}

qreal SearchScopeAndPostComponent::heightForHeaderInSection(UITableView*, int)
{
    return isEmptyData() ? 0 : kHeaderHeight;
}

UIView* SearchScopeAndPostComponent::viewForHeaderInSection(UITableView* tableView, int section)
{
    if (isEmptyData())
        return nullptr;
    auto* header = new UIView(QRectF(0, 0, tableView->frame().width(), kHeaderHeight));
    header->setBackgroundColor(Qt::white);
    auto* icon = new UIImageView(QRectF());
    icon->setImage(UIImage::imageNamed(u"square_search_header.png"_s));
    icon->setFrame(QRectF(QPointF(9, 7.5), icon->image().size()));
    header->addSubview(icon);
    auto* title = new UILabel(QRectF(22, 0, 200, kHeaderHeight));
    title->setBackgroundColor(Qt::transparent);
    title->setTextColor(QColor(0x11, 0x73, 0xd1));
    if (m_variant.headerFont)
        title->setFont(*m_variant.headerFont);
    title->setText(getGroupCateNameWithSection(section));
    header->addSubview(title);
    return header;
}

int SearchScopeAndPostComponent::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (isEmptyData())
        return 1;
    return int(m_cellHandler->numberOfRowsInSection(tableView, section, QVariant::fromValue(resultData())));
}

qreal SearchScopeAndPostComponent::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (isEmptyData())
        return tableView->frame().height();
    return m_cellHandler->heightForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(resultData()));
}

UITableViewCell* SearchScopeAndPostComponent::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (isEmptyData()) {
        auto* cell = dynamic_cast<SearchEmplyCell*>(tableView->dequeueReusableCellWithIdentifier(kEmptyCellIdentifier));
        if (!cell) {
            cell = ZqBaseTableViewCell::create<SearchEmplyCell>(UITableViewCellStyle::Default, kEmptyCellIdentifier);
            cell->setUserInteractionEnabled(false);
        }
        return cell;
    }
    return m_cellHandler->cellForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(resultData()));
}

void SearchScopeAndPostComponent::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (isEmptyData())
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    m_cellHandler->didSelectRowAtIndexPath(tableView, indexPath,
                                           QVariant::fromValue(resultData(getCateNumWithSection(indexPath.section()))));
}
