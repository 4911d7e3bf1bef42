// The backpack list's building, table and taps.
#include "backpack/gift/MyBackpackViewController.h"

#include "backpack/gift/BackpackStrings.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

MyBackpackViewController::~MyBackpackViewController()
{
    cancelListRequest();
}

void MyBackpackViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    qreal top = 0;
    if (type == 1) {
        auto* background = new UIImageView(view()->bounds());
        background->setImage(UIImage::imageNamed(QStringLiteral("backpack_bg.png")));
        view()->addSubview(background);
        navigationHeader()->setupTitle(backpackText(QStringLiteral("MyBackpackViewController_title_text")));
        navigationHeader()->setupLeftButtonWithDefaultImage();
        top = gNavigationHeaderHeight;
    } else {
        view()->setBackgroundColor(Qt::transparent);
        registerNotification();
    }
    const QRectF bounds = view()->bounds();
    m_mainTableView = new UITableView(QRectF(0, top, bounds.width(), bounds.height() - top));
    m_mainTableView->setBackgroundColor(Qt::transparent);
    m_mainTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_mainTableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_mainTableView->setDataSource(this);
    m_mainTableView->setDelegate(this);
    view()->addSubview(m_mainTableView);
    buildRefreshHeader();
    buildLoadMoreView();
    handleFirstReFresh();
}

void MyBackpackViewController::viewDidDisappear(bool animated)
{
    ZqBaseViewController::viewDidDisappear(animated);
    if (!isBeingDismissed() && !isMovingFromParentViewController())
        return;
    m_observers.removeAllObservers();
    cancelListRequest();
    if (m_refreshHeaderView)
        m_refreshHeaderView->setDelegate(nullptr);
    if (m_mainTableView) {
        m_mainTableView->setDelegate(nullptr);
        m_mainTableView->setDataSource(nullptr);
        m_mainTableView->removeFromSuperview();
        m_mainTableView->deleteLater();
    }
}

void MyBackpackViewController::buildRefreshHeader()
{
    const qreal height = m_mainTableView->bounds().height();
    const QRectF arrow(95, height - 47, 20, 20);
    m_refreshHeaderView = new YbQXRefreshTableHeaderView(QRectF(0, 10 - height, view()->bounds().width(), height),
                                                         UIImage::imageNamed(QStringLiteral("YbQX_RTH_arrow.png")), arrow);
    m_refreshHeaderView->setBackgroundColor(Qt::transparent);
    m_refreshHeaderView->activityView()->setFrame(arrow);
    m_refreshHeaderView->activityView()->setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle::White);
    m_refreshHeaderView->statusLabel()->setFont(UIFont::systemFontOfSize(12));
    m_refreshHeaderView->statusLabel()->setShadowColor(Qt::transparent);
    m_refreshHeaderView->statusLabel()->setTextColor(Qt::white);
    m_refreshHeaderView->lastUpdatedLabel()->setFont(UIFont::systemFontOfSize(9));
    m_refreshHeaderView->setDelegate(this);
    m_mainTableView->addSubview(m_refreshHeaderView);
}

void MyBackpackViewController::buildLoadMoreView()
{
    m_loadMoreView = new PagingFooterView({.textColor = Qt::white,
                                           .indicatorStyle = UIActivityIndicatorViewStyle::White,
                                           .noDataText = backpackText(QStringLiteral("RankingListPhotoView_msg_no_data")),
                                           .noMoreText = {}});
    m_mainTableView->setTableFooterView(m_loadMoreView);
}

void MyBackpackViewController::loadMoreViewStateHandle(PagingFooterView::State state)
{
    if (m_loadMoreView)
        m_loadMoreView->showState(state);
}

int MyBackpackViewController::numberOfRowsInSection(UITableView*, int)
{
    return int((m_dataArray.size() + MyBackpackTableViewCell::kSlotCount - 1) / MyBackpackTableViewCell::kSlotCount);
}

qreal MyBackpackViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return MyBackpackTableViewCell::kRowHeight;
}

UITableViewCell* MyBackpackViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<MyBackpackTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new MyBackpackTableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(Qt::transparent);
        cell->delegate = this;
    }
    cell->datas.clear();
    cell->index = 0;
    cell->serverTime = m_serverTime;
    for (int k = 0; k < MyBackpackTableViewCell::kSlotCount; ++k) {
        const qsizetype at = qsizetype(indexPath.row()) * MyBackpackTableViewCell::kSlotCount + k;
        if (at >= m_dataArray.size())
            break;
        cell->index = k + 1;
        cell->datas.append(m_dataArray.at(at));
    }
    cell->setNeedsLayout();
    return cell;
}

void MyBackpackViewController::photoClickeWithIndex(const MyItemList& item)
{
    if (type == 0) {
        if (cellDelegate)
            cellDelegate->photoClickeWithIndex(item);
        return;
    }
    if (item.bpItemTypeList && item.bpItemTypeList->monopoly == 1 && !item.isWhiteListed) {
        NotifyHUD::presentErrorNotify(backpackText(QStringLiteral("MyBackpackViewController_good_send_forbid")));
        return;
    }
    auto* panel = new SendGiftViewController();
    panel->delegate = this;
    panel->gift = item;
    panel->qwSendToId = uid;
    addChildViewController(panel);
    panel->view()->setFrame(view()->bounds());
    view()->addSubview(panel->view());
    panel->didMoveToParentViewController(this);
    m_sendGiftViewController = panel;
}

bool MyBackpackViewController::onCloseSendGiftViewController()
{
    if (SendGiftViewController* panel = m_sendGiftViewController) {
        panel->willMoveToParentViewController(nullptr);
        panel->view()->removeFromSuperview();
        panel->removeFromParentViewController();
    }
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    return true;
}
