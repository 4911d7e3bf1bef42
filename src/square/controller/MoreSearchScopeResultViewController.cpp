#include "square/controller/MoreSearchScopeResultViewController.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/model/CommunityRecords.h"
#include "square/model/SearchRecords.h"
#include "square/view/SearchCommunityCell.h"
#include "square/view/SearchPostResultCell.h"
#include "square/view/SearchTeamResultCell.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"

using platform::DispatchQueue;

namespace {

template<typename Cell>
Cell* reusedOrNewMoreCell(UITableView* tableView, const QString& identifier)
{
    if (auto* cell = dynamic_cast<Cell*>(tableView->dequeueReusableCellWithIdentifier(identifier)))
        return cell;
    auto* cell = ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Subtitle, identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

} // namespace

MoreSearchScopeResultViewController* MoreSearchScopeResultViewController::initWithSearchKey(const QString& searchKey, quint64 total)
{
    return ZqBaseViewController::create<MoreSearchScopeResultViewController>(searchKey, total);
}

MoreSearchScopeResultViewController::MoreSearchScopeResultViewController(QString searchKey, quint64 total)
    : m_searchKey(std::move(searchKey)), m_total(total), m_searchService(ZqBaseService::create<SearchService>())
{
}

MoreSearchScopeResultViewController::~MoreSearchScopeResultViewController()
{
    if (m_resultTableView) {
        m_resultTableView->setDataSource(nullptr);
        m_resultTableView->setDelegate(nullptr);
    }
}

bool MoreSearchScopeResultViewController::isKnownType() const
{
    return m_type == qint32(SearchService::kSearchCommunity) || m_type == qint32(SearchService::kSearchTeam)
        || m_type == qint32(SearchService::kSearchPost);
}

QString MoreSearchScopeResultViewController::titleText() const
{
    switch (m_type) {
    case qint32(SearchService::kSearchCommunity):
        return platform::format("更多社团 ( %tu )", m_total);
    case qint32(SearchService::kSearchTeam):
        return platform::format("更多小组 ( %tu )", m_total);
    case qint32(SearchService::kSearchPost):
        return platform::format("更多帖子 ( %tu )", m_total);
    default:
        return {};
    }
}

void MoreSearchScopeResultViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    UIView* root = view();
    root->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
    const qreal width = root->bounds().width();

    m_titleLabel = new UILabel(QRectF((width - 200) / 2, gStatusBarOffset, 200, 44));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setTextColor(QColor(19, 19, 19));
    m_titleLabel->setFont(UIFont::systemFontOfSize(18));
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);
    m_titleLabel->setMinimumScaleFactor(14.0);
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setText(titleText());
    navigationHeader()->headerView()->addSubview(m_titleLabel);
    navigationHeader()->setupLeftButtonWithDefaultImage();

    const qreal headerBottom = navigationHeader()->headerView()->frame().bottom();
    m_resultTableView = new UITableView(QRectF(0, headerBottom, width, root->bounds().height() - headerBottom));
    m_resultTableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_resultTableView->setDataSource(this);
    m_resultTableView->setDelegate(this);
    m_resultTableView->setBackgroundColor(Qt::transparent);
    m_resultTableView->setTableFooterView(new UIView());
    m_resultTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    root->addSubview(m_resultTableView);

    loadData();
    addLoadFooterView();
}

void MoreSearchScopeResultViewController::requestPage(qint64 wayType, std::function<void(quint64, bool)> success,
                                                      std::function<void(const QString&)> failure)
{
    const QPointer<MoreSearchScopeResultViewController> guard(this);
    auto onSuccess = [guard, success = std::move(success)](quint64 total, bool hasMore) {
        if (guard)
            success(total, hasMore);
    };
    auto onFailure = [guard, failure = std::move(failure)](const QString& message) {
        if (guard)
            failure(message);
    };
    const std::weak_ptr<SearchService> weak = m_searchService;
    dispatch_async_counted(DispatchQueue::global(), [weak, kind = m_type, keyword = m_searchKey, wayType, onSuccess, onFailure] {
        std::shared_ptr<SearchService> service = weak.lock();
        if (!service)
            return;
        switch (kind) {
        case qint32(SearchService::kSearchCommunity):
            service->getSearchCommunityWithHotWord(
                keyword, wayType, [onSuccess](const QStringList&, quint64 total, bool hasMore) { onSuccess(total, hasMore); },
                onFailure);
            break;
        case qint32(SearchService::kSearchTeam):
            service->getSearchTeamByKeyWord(keyword, wayType, onSuccess, onFailure);
            break;
        default:
            service->getPostsListWithKeyWord(keyword, wayType, onSuccess, onFailure);
            break;
        }
        // The screen owns the service: whatever is the last to let it go does so on the main
        // thread, where it lives.
        dispatch_async_counted(DispatchQueue::main(), [kept = std::move(service)]() mutable { kept.reset(); });
    });
}

void MoreSearchScopeResultViewController::loadData()
{
    switch (m_type) {
    case qint32(SearchService::kSearchCommunity):
        m_uiDataArray = SquareCacheManager::instance().moreCommunityArray();
        break;
    case qint32(SearchService::kSearchTeam):
        m_uiDataArray = SquareCacheManager::instance().moreTeamsArray();
        break;
    case qint32(SearchService::kSearchPost):
        m_uiDataArray = SquareCacheManager::instance().morePostsArray();
        break;
    default:
        return;
    }
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    requestPage(
        SearchService::kWayLatest,
        [this](quint64 total, bool hasMore) {
            m_isHaveMoreData = hasMore;
            m_total = total;
            if (m_titleLabel)
                m_titleLabel->setText(titleText());
            reloadTable();
        },
        [](const QString& message) { ProgressHUDEx::instance().showMsg(message, false, kFailureSeconds); });
}

void MoreSearchScopeResultViewController::searchMore()
{
    if (!isKnownType() || !CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(m_resultTableView);
        return;
    }
    requestPage(
        SearchService::kWayMore,
        [this](quint64, bool hasMore) {
            m_isHaveMoreData = hasMore;
            zq_endLoadMore(m_resultTableView);
            reloadTable();
        },
        [this](const QString& message) {
            zq_endLoadMore(m_resultTableView);
            ProgressHUDEx::instance().showMsg(message, false, kFailureSeconds);
        });
}

void MoreSearchScopeResultViewController::addLoadFooterView()
{
    const QPointer<MoreSearchScopeResultViewController> guard(this);
    zq_addPullToLoadMoreWithActionHandler(m_resultTableView, [guard](ZqRefreshControl*) {
        if (guard)
            guard->searchMore();
    });
    setFooterViweState();
}

void MoreSearchScopeResultViewController::setFooterViweState()
{
    ZqRefreshControl* control = zq_loadMoreControl(m_resultTableView);
    if (!control)
        return;
    control->setHidden(false);
    zq_setLoadMoreFlag(m_resultTableView, m_isHaveMoreData ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                                           : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
}

void MoreSearchScopeResultViewController::reloadTable()
{
    setFooterViweState();
    if (m_resultTableView)
        m_resultTableView->reloadData();
}

int MoreSearchScopeResultViewController::numberOfSectionsInTableView(UITableView*)
{
    return 1;
}

qreal MoreSearchScopeResultViewController::heightForHeaderInSection(UITableView*, int)
{
    return kHeaderHeight;
}

UIView* MoreSearchScopeResultViewController::viewForHeaderInSection(UITableView* tableView, int)
{
    auto* header = new UIView(QRectF(0, 0, tableView->bounds().width(), kHeaderHeight));
    auto* background = new UIImageView(header->bounds());
    background->setImage(UIImage::imageNamed(QStringLiteral("square_segment_bg.png")));
    background->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    header->addSubview(background);

    auto* label = new UILabel(QRectF(8, 0, 200, kHeaderHeight));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::fontWithName(QStringLiteral("Helvetica"), 14));
    const QString text = platform::format("搜索 “%@” 结果", m_searchKey);
    // Dark on the header's light strip picture, on which white could not be read.
    QTextCharFormat plain;
    plain.setFont(label->font());
    plain.setForeground(QColor(0x54, 0x53, 0x53));
    NSAttributedString caption(text, plain);
    // The keyword's first occurrence in the caption, which may lie in the fixed words.
    if (const qsizetype at = m_searchKey.isEmpty() ? -1 : text.indexOf(m_searchKey); at >= 0)
        caption.addForegroundColor(QColor(0xf0, 0x73, 0x62), NSRange{at, m_searchKey.size()});
    label->setAttributedText(caption);
    header->addSubview(label);
    return header;
}

int MoreSearchScopeResultViewController::numberOfRowsInSection(UITableView*, int)
{
    return m_uiDataArray ? int(m_uiDataArray->count()) : 0;
}

qreal MoreSearchScopeResultViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* MoreSearchScopeResultViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const std::shared_ptr<ZqBaseModel> item = m_uiDataArray && indexPath.row() < m_uiDataArray->count()
                                                  ? m_uiDataArray->objectAtIndex(indexPath.row())
                                                  : nullptr;
    if (const auto community = std::dynamic_pointer_cast<CommunityDetailInfo>(item)) {
        auto* cell = reusedOrNewMoreCell<SearchCommunityCell>(tableView, SearchCommunityCell::kReuseIdentifier);
        cell->drawCellWithCommunityInfo(community, {m_searchKey});
        return cell;
    }
    if (const auto team = std::dynamic_pointer_cast<TeamInfo>(item)) {
        auto* cell = reusedOrNewMoreCell<SearchTeamResultCell>(tableView, SearchTeamResultCell::kReuseIdentifier);
        cell->drawCellWithSearchScope(team, m_searchKey);
        return cell;
    }
    if (const auto post = std::dynamic_pointer_cast<SearchPost>(item)) {
        auto* cell = reusedOrNewMoreCell<SearchPostResultCell>(tableView, SearchTeamResultCell::kReuseIdentifier);
        cell->setController(this);
        cell->drawCellWithSearchPost(post, m_searchKey);
        return cell;
    }
    return new UITableViewCell(UITableViewCellStyle::Default, QString());
}

void MoreSearchScopeResultViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (!isKnownType() || !m_uiDataArray || indexPath.row() >= m_uiDataArray->count())
        return;
    const std::shared_ptr<ZqBaseModel> item = m_uiDataArray->objectAtIndex(indexPath.row());
    pushSquareScreen(this, [&](LifeSquareContract& square) -> UIViewController* {
        if (const auto community = std::dynamic_pointer_cast<CommunityInfo>(item))
            return square.CreateJumpToCommunityHomeViewControllerWithCommunityID(community->communityId, community->name);
        if (const auto team = std::dynamic_pointer_cast<TeamInfo>(item))
            return square.CreateTeamSideMenuViewControllerTeamID(team->teamId, team->name);
        if (const auto post = std::dynamic_pointer_cast<SearchPost>(item))
            return square.createPostDetailViewControllerWithPostInfo(post->post, {});
        return nullptr;
    });
}
