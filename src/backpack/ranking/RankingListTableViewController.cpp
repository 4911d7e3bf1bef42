// The ranking page's building, footer, header and taps.
#include "backpack/ranking/RankingListTableViewController.h"

#include "backpack/core/RankingListInterface.h"
#include "backpack/gift/BackpackStrings.h"
#include "backpack/ranking/RankingListMainTableView.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "weibo/WeiboInterfaceInstance.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

RankingListTableViewController::RankingListTableViewController() = default;

RankingListTableViewController::~RankingListTableViewController()
{
    cancelRequest();
    m_observers.removeAllObservers();
    if (m_refreshHeaderView)
        m_refreshHeaderView->setDelegate(nullptr);
    if (m_mainTableView)
        m_mainTableView->setMainDelegate(nullptr);
}

void RankingListTableViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    // The pattern tiles the page behind the table.
    auto* pattern = new UIImageView(view()->bounds());
    pattern->setImage(UIImage::imageNamed(QStringLiteral("common_bkg.png")).resizableImageWithCapInsets(UIEdgeInsets{}));
    pattern->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(pattern);
    m_mainTableView = new RankingListMainTableView(m_mainRect);
    m_mainTableView->setRankType(m_rankType);
    m_mainTableView->setMainDelegate(this);
    m_mainTableView->setListData(m_mainArray);
    view()->addSubview(m_mainTableView);
    if (!m_refreshHeaderView)
        createHeaderRefreshTool();
    handleFirstReFresh();
    initLoadMoreView();
    if (m_rankType == RankingListInterface::kRankTypeSecretLove)
        m_observers.addObserverExt(RankingListInterface::kSecretLoveAddedNotification,
                                   [this](const platform::Notification& notification) {
                                       receivesSecrectLoveNotification(notification);
                                   });
}

void RankingListTableViewController::createHeaderRefreshTool()
{
    const qreal height = m_mainTableView->bounds().height();
    m_refreshHeaderView =
        YbQXRefreshTableHeaderView::greyArrowHeader(QRectF(0, 10 - height, view()->bounds().width(), height));
    m_refreshHeaderView->setDelegate(this);
    m_mainTableView->addSubview(m_refreshHeaderView);
}

void RankingListTableViewController::initLoadMoreView()
{
    if (!m_loadMoreView) {
        m_loadMoreView = new PagingFooterView(
            {.textColor = Qt::black,
             .indicatorStyle = UIActivityIndicatorViewStyle::Gray,
             .noDataText = appText(QStringLiteral("RankingListPhotoView_msg_no_data")),
             .noMoreText = appText(QStringLiteral("RankingListPhotoView_msg_no_more_data"))});
        m_mainTableView->setTableFooterView(m_loadMoreView);
    }
    m_loadMoreView->setHidden(true);
}

void RankingListTableViewController::loadMoreViewStateHandle(PagingFooterView::State state)
{
    if (m_loadMoreView)
        m_loadMoreView->showState(state);
}

void RankingListTableViewController::handleFirstReFresh()
{
    m_firstLoading = true;
    if (!m_mainTableView || !m_refreshHeaderView)
        return;
    // Past the header's 65 points, so that letting go starts loading.
    m_mainTableView->setContentOffset(QPointF(0, -66));
    m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(m_mainTableView);
}

void RankingListTableViewController::doneLoadingTableViewData()
{
    m_reLoading = false;
    if (m_refreshHeaderView && m_mainTableView)
        m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(m_mainTableView);
}

void RankingListTableViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    reloadTableViewDataSource();
}

bool RankingListTableViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_reLoading;
}

QDateTime RankingListTableViewController::zqRefreshTableHeaderDataSourceLastUpdated(YbQXRefreshTableHeaderView*)
{
    const QString key = lastUpdateKey();
    const auto weibo = WeiboInterfaceInstance::singleton();
    if (key.isEmpty() || !weibo)
        return {};
    return weibo->getLastUpdateTimeForKey(key).value_or(QDateTime());
}

QString RankingListTableViewController::lastUpdateKey() const
{
    if (m_rankType == RankingListInterface::kRankTypeFlower)
        return kFlowerLastUpdateKey;
    if (m_rankType == RankingListInterface::kRankTypeSecretLove)
        return kSecretLastUpdateKey;
    return {};
}

void RankingListTableViewController::rankingListScrollViewDidScroll(RankingListMainTableView* tableView)
{
    if (m_refreshHeaderView)
        m_refreshHeaderView->zqRefreshScrollViewDidScroll(tableView);
    if (m_reLoading || m_firstLoading)
        return;
    const qreal reach = tableView->contentOffset().y() + tableView->bounds().height() - tableView->contentInset().bottom;
    if (reach > tableView->contentSize().height() - kFooterHeight && !m_moreLoading && m_mainArray->size() >= kPageSize) {
        m_moreLoading = true;
        loadMoreViewStateHandle(PagingFooterView::State::Loading);
        requestUrlHandle();
    }
}

void RankingListTableViewController::rankingListScrollViewDidEndDragging(RankingListMainTableView* tableView, bool)
{
    if (m_refreshHeaderView)
        m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(tableView);
}

void RankingListTableViewController::handleSingleTapWithIndex(std::int64_t index)
{
    if (m_ntrqReceiveFlowerRankingList) {
        cancelRequest();
        // The cancelled load reports nothing: end it here, or the list could never load again.
        m_moreLoading = false;
        if (m_loadMoreView)
            m_loadMoreView->setHidden(true);
        if (m_reLoading)
            doneLoadingTableViewData();
    }
    if (index < 0 || index >= m_mainArray->size())
        return;
    const RankingListRankBean entry = m_mainArray->at(index);
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(entry.uid, entry.name))
        zq_pushViewController(this, page, true);
}

void RankingListTableViewController::receivesSecrectLoveNotification(const platform::Notification& notification)
{
    std::uint64_t uid = 0;
    if (const auto* value = std::any_cast<QVariant>(&notification.object))
        uid = value->toULongLong();
    else if (const auto* number = std::any_cast<std::uint64_t>(&notification.object))
        uid = *number;
    for (RankingListRankBean& entry : *m_mainArray) {
        if (entry.uid == uid) {
            ++entry.total;
            if (m_mainTableView)
                m_mainTableView->reloadData();
            return;
        }
    }
}
