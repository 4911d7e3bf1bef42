#include "sns/controller/MyFansCompleteViewController.h"

#include "sns/controller/LoginUserFollowChanges.h"
#include "sns/service/FansService.h"
#include "sns/view/fans/FansCellHandler.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

constexpr double kLoadingCycleSeconds = 1.3;
constexpr double kFailureMessageSeconds = 1;

} // namespace

MyFansCompleteViewController::MyFansCompleteViewController() = default;

MyFansCompleteViewController::~MyFansCompleteViewController()
{
    removeobservers();
}

void MyFansCompleteViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_fansArray.clear();
    loadMoreData();
}

void MyFansCompleteViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    contentTableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    setCellHandler(std::make_unique<FansCellHandler>(this, nullptr));
    addLoadMoreFooterView();
    view()->addSubview(emptyView());
    startShowLoading();
}

void MyFansCompleteViewController::initNavigationHeader()
{
    ZqBasePullRefreshTableViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_MyFans")));
    header->setupLeftButtonWithDefaultImage();
    addObservers();
}

FansService* MyFansCompleteViewController::service()
{
    if (!m_service)
        m_service = ZqBaseService::create<FansService>();
    return m_service.get();
}

// MARK: loading and empty state

UIView* MyFansCompleteViewController::emptyView()
{
    if (m_emptyView)
        return m_emptyView;
    const QRectF table = contentTableView() ? contentTableView()->frame() : view()->bounds();
    m_emptyView = new UIView(table);
    m_emptyView->setClipsToBounds(true);
    const qreal width = view()->bounds().width();
    m_loadingImageView = new UIImageView(QRectF((width - 54) / 2, 120, 54, 55));
    QList<UIImage> frames;
    for (int i = 1; i <= 8; ++i)
        frames << UIImage::imageNamed(QStringLiteral("loading%1.png").arg(i));
    m_loadingImageView->setAnimationImages(frames);
    m_loadingImageView->setAlpha(0.5);
    m_loadingImageView->setAnimationDuration(kLoadingCycleSeconds);
    m_emptyView->addSubview(m_loadingImageView);
    m_emptyLabel = new UILabel(QRectF(0, view()->bounds().height() / 2 - table.y(), table.width(), 25));
    m_emptyLabel->setBackgroundColor(Qt::transparent);
    m_emptyLabel->setFont(UIFont::systemFontOfSize(16));
    m_emptyLabel->setTextColor(Qt::gray);
    m_emptyLabel->setTextAlignment(NSTextAlignment::Center);
    m_emptyLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin
                                      | UIViewAutoresizingFlag::FlexibleTopMargin | UIViewAutoresizingFlag::FlexibleBottomMargin);
    m_emptyLabel->setText(kLoadingText);
    m_emptyView->addSubview(m_emptyLabel);
    return m_emptyView;
}

void MyFansCompleteViewController::startShowLoading()
{
    emptyView()->setHidden(false);
    m_loadingImageView->setHidden(false);
    m_loadingImageView->startAnimating();
    m_emptyLabel->setText(kLoadingText);
}

void MyFansCompleteViewController::stopShowLoading()
{
    if (!m_emptyView)
        return;
    m_loadingImageView->stopAnimating();
    m_loadingImageView->setHidden(true);
    if (!m_fansArray.isEmpty()) {
        m_emptyView->setHidden(true);
        return;
    }
    m_emptyView->setHidden(false);
    m_emptyLabel->setText(kNoFansText);
}

// MARK: paging

void MyFansCompleteViewController::loadMoreData()
{
    ZqBasePullRefreshTableViewController::loadMoreData();
    const QPointer<MyFansCompleteViewController> guard(this);
    service()->getMoreFansWithSuccess(
        [guard](const QList<YbQXPeopleFansPtr>& fans, bool hasMore) {
            if (guard)
                guard->pageArrived(fans, hasMore);
        },
        [guard](const QString&) {
            if (guard)
                guard->pageFailed();
        });
}

void MyFansCompleteViewController::pageArrived(const QList<YbQXPeopleFansPtr>& fans, bool hasMore)
{
    m_fansArray.append(fans);
    UITableView* table = contentTableView();
    if (!fans.isEmpty() && table)
        table->reloadData();
    stopShowLoading();
    if (!table)
        return;
    zq_setLoadMoreFlag(table, hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                      : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    zq_endLoadMore(table);
}

void MyFansCompleteViewController::pageFailed()
{
    if (UITableView* table = contentTableView())
        zq_endLoadMore(table);
    if (!m_fansArray.isEmpty()) {
        ProgressHUDEx::instance().showDetailMsg(kFailedText, kFailureMessageSeconds);
        return;
    }
    stopShowLoading();
    if (m_emptyLabel)
        m_emptyLabel->setText(kFailedText);
}

// MARK: follow changes

void MyFansCompleteViewController::addObservers()
{
    const QPointer<MyFansCompleteViewController> guard(this);
    login_user_follows::observe(m_observers, [guard](const QVariantList& pair, bool followed) {
        if (!guard)
            return;
        if (followed)
            guard->handleHaveNewFriend(pair);
        else
            guard->handleNoMoreFriend(pair);
    });
}

void MyFansCompleteViewController::removeobservers()
{
    m_observers.removeAllObservers();
}

void MyFansCompleteViewController::handleHaveNewFriend(const QVariantList& object)
{
    setFollowIt(object, true);
}

void MyFansCompleteViewController::handleNoMoreFriend(const QVariantList& object)
{
    setFollowIt(object, false);
}

void MyFansCompleteViewController::setFollowIt(const QVariantList& object, bool followIt)
{
    const int row = login_user_follows::markFollowed(m_fansArray, object, followIt,
                                                     [](const YbQXPeopleFans& fan) { return fan._id; });
    UITableView* table = contentTableView();
    if (row >= 0 && table)
        table->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Automatic);
}

// MARK: table

QVariant MyFansCompleteViewController::rowData(const NSIndexPath& indexPath) const
{
    if (indexPath.row() < 0 || indexPath.row() >= m_fansArray.size())
        return QVariant();
    return QVariant::fromValue(m_fansArray[indexPath.row()]);
}

int MyFansCompleteViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_fansArray.size());
}

qreal MyFansCompleteViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, rowData(indexPath))
                         : MyFansCell::defaultHeight();
}

UITableViewCell* MyFansCompleteViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, rowData(indexPath))
                         : ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void MyFansCompleteViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, rowData(indexPath));
}
