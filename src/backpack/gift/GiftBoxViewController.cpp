// The gift box's building, table, pages and footer.
#include "backpack/gift/GiftBoxViewController.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/gift/BackpackStrings.h"
#include "backpack/gift/GiftBoxGift.h"
#include "backpack/gift/GiftBoxTime.h"

#include "foundation/audio/AudioPlayManager.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"

#include <QFileInfo>

GiftBoxViewController::GiftBoxViewController() = default;

GiftBoxViewController::~GiftBoxViewController()
{
    prepareDismissViewController();
}

void GiftBoxViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::transparent);
    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(bounds);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    view()->addSubview(m_tableView);
    if (viewType == 1) {
        auto* background = new UIImageView(bounds);
        background->setImage(UIImage::imageNamed(QStringLiteral("backpack_bg.png")));
        background->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
        view()->insertSubview(background, 0);
        navigationHeader()->setupLeftButtonWithDefaultImage();
        const qreal top = gNavigationHeaderHeight + 10;
        m_tableView->setFrame(QRectF(0, top, bounds.width(), bounds.height() - top));
        loadGiftDataForIM();
        BackpackCache::instance().initCache();
    }
    createHeaderRefreshView();
    m_firstLoading = true;
    m_refreshHeaderView->zqRefreshScrollViewForceScrollToStartLoading(m_tableView);
    registerNotification();
}

void GiftBoxViewController::createHeaderRefreshView()
{
    if (m_refreshHeaderView)
        return;
    const qreal height = m_tableView->bounds().height();
    const QRectF arrow(95, height - 47, 20, 20);
    m_refreshHeaderView = new YbQXRefreshTableHeaderView(QRectF(0, 10 - height, view()->bounds().width(), height),
                                                         UIImage::imageNamed(QStringLiteral("YbQX_RTH_arrow.png")), arrow);
    m_refreshHeaderView->activityView()->setFrame(arrow);
    m_refreshHeaderView->activityView()->setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle::White);
    m_refreshHeaderView->statusLabel()->setFont(UIFont::systemFontOfSize(12));
    m_refreshHeaderView->statusLabel()->setShadowColor(Qt::transparent);
    m_refreshHeaderView->statusLabel()->setTextColor(Qt::white);
    m_refreshHeaderView->lastUpdatedLabel()->setFont(UIFont::systemFontOfSize(9));
    m_refreshHeaderView->setBackgroundColor(Qt::transparent);
    m_refreshHeaderView->setDelegate(this);
    m_tableView->addSubview(m_refreshHeaderView);
}

void GiftBoxViewController::initLoadMoreView()
{
    m_loadMoreView = new PagingFooterView({.textColor = Qt::white,
                                           .indicatorStyle = UIActivityIndicatorViewStyle::White,
                                           .noDataText = backpackText(QStringLiteral("RankingListPhotoView_msg_no_data")),
                                           .noMoreText = {},
                                           .noDataLabelX = 60});
    m_tableView->setTableFooterView(m_loadMoreView);
}

void GiftBoxViewController::loadMoreViewStateHandle(PagingFooterView::State state)
{
    if (!m_tableView)
        return;
    if (!m_loadMoreView)
        initLoadMoreView();
    m_loadMoreView->showState(state);
}

void GiftBoxViewController::hideLoadMoreView()
{
    if (m_loadMoreView && !m_loadMoreView->isHidden())
        m_loadMoreView->setHidden(true);
}

// MARK: pages

void GiftBoxViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    if (m_refreshLoading)
        return;
    m_pageStart = 0;
    m_refreshLoading = true;
    m_finishLoadAllData = false;
    netRequestReceiveGiftInfo();
}

bool GiftBoxViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_refreshLoading;
}

void GiftBoxViewController::netRequestReceiveGiftInfo()
{
    if (m_hoGiftInfo)
        m_hoGiftInfo->cancel();
    const QPointer<GiftBoxViewController> self(this);
    m_hoGiftInfo = BackpackNetRequest::netReqMyGiftBoxList(
        std::int64_t(m_pageStart), kPageSize,
        [self](const BackpackNetRequest::OperationPtr&, const QString& error, bool success, const QList<BpGiveItem>& gifts) {
            if (!self)
                return;
            self->m_hoGiftInfo.reset();
            if (success) {
                self->applyPage(gifts);
                return;
            }
            if (!error.isEmpty())
                NotifyHUD::presentErrorNotify(error);
            self->completeRequestGiftBox();
        });
    // Nobody logged in: nothing was sent and no block will come.
    if (!m_hoGiftInfo)
        completeRequestGiftBox();
}

void GiftBoxViewController::applyPage(const QList<BpGiveItem>& gifts)
{
    const QPointer<GiftBoxViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [self, gifts] {
        QList<GiftPtr> prepared;
        for (BpGiveItem gift : gifts) {
            backpack_gift::prepareGiftForDisplay(gift);
            prepared.append(std::make_shared<BpGiveItem>(std::move(gift)));
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [self, prepared] {
            if (!self)
                return;
            if (self->m_refreshLoading)
                self->m_giftInfoArray.clear();
            const std::chrono::milliseconds now = self->startTimeTicker();
            for (const GiftPtr& gift : prepared)
                gift->receivedAt = now;
            self->m_giftInfoArray.append(prepared);
            self->m_pageStart = std::uint64_t(self->m_giftInfoArray.size());
            if (prepared.size() < kPageSize)
                self->m_finishLoadAllData = true;
            self->completeRequestGiftBox();
        });
    });
}

void GiftBoxViewController::completeRequestGiftBox()
{
    m_moreLoading = false;
    if (m_finishLoadAllData) {
        if (!m_giftInfoArray.isEmpty()) {
            if (m_tableView)
                m_tableView->setTableFooterView(nullptr); // deletes the footer
        } else {
            loadMoreViewStateHandle(PagingFooterView::State::NoData);
        }
    } else {
        hideLoadMoreView();
    }
    if (m_tableView)
        m_tableView->reloadData();
    if (!m_refreshLoading)
        return;
    m_refreshLoading = false;
    m_firstLoading = false;
    if (m_refreshHeaderView && m_tableView)
        m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(m_tableView);
}

void GiftBoxViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidScroll(scrollView);
    if (!m_tableView || scrollView != m_tableView)
        return;
    if (m_refreshHeaderView)
        m_refreshHeaderView->zqRefreshScrollViewDidScroll(scrollView);
    if (m_finishLoadAllData || m_refreshLoading || m_firstLoading || m_moreLoading)
        return;
    const qreal bottom = scrollView->contentOffset().y() + scrollView->bounds().height() - scrollView->contentInset().bottom;
    if (bottom > scrollView->contentSize().height() - kFooterHeight && m_giftInfoArray.size() >= kPageSize) {
        m_moreLoading = true;
        loadMoreViewStateHandle(PagingFooterView::State::Loading);
        netRequestReceiveGiftInfo();
    }
}

void GiftBoxViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    ZqBaseViewController::scrollViewDidEndDragging(scrollView, willDecelerate);
    if (m_refreshHeaderView && scrollView == m_tableView && scrollView->contentOffset().y() < 0)
        m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(scrollView);
}

// MARK: table

int GiftBoxViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_giftInfoArray.size());
}

qreal GiftBoxViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const int row = indexPath.row();
    if (row < 0 || row >= m_giftInfoArray.size())
        return GiftBoxCell::kBaseHeight;
    return GiftBoxCell::cellHeightForSTDocument(m_giftInfoArray.at(row)->document);
}

UITableViewCell* GiftBoxViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<GiftBoxCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new GiftBoxCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->delegate = this;
        cell->setBackgroundColor(Qt::transparent);
    }
    const int row = indexPath.row();
    if (row >= 0 && row < m_giftInfoArray.size())
        fillCell(cell, *m_giftInfoArray.at(row));
    return cell;
}

void GiftBoxViewController::fillCell(GiftBoxCell* cell, const BpGiveItem& gift)
{
    cell->qwUid = gift.tuid;
    cell->itemType = gift.itemtype;
    setAvatarWithUid(cell->avatarImageView(), gift.tuid);
    setTextWithUid(cell->senderNameLabel(), gift.tuid);
    if (gift.voiceurl.isEmpty()) {
        cell->hideVoiceImageView();
    } else {
        cell->showVoiceImageView();
        UIImageView* speaker = cell->voiceImageView();
        speaker->stopAnimating();
        if (QFileInfo::exists(AudioWavFilePathByKey(gift.voicefilename))) {
            speaker->setImage(UIImage::imageNamed(QStringLiteral("giftbox_cell_voice3.png")));
            if (m_playItem && m_playItem.get() == &gift)
                speaker->startAnimating();
        } else {
            speaker->setImage(UIImage::imageNamed(QStringLiteral("giftbox_cell_voice_noload.png")));
        }
    }
    cell->setGiftBoxDocumentView(gift.document);
    cell->setGiftNumber(gift.amount);
    cell->giftNameLabel()->setText(gift.bpItemTypeList ? gift.bpItemTypeList->title : QString::number(gift.itemtype));
    cell->setGiftIconURL(gift.bpItemTypeList ? gift.bpItemTypeList->iconurl : QString());
    cell->timerLabel()->setText(timeText(gift));
    cell->setNeedsLayout();
}

QString GiftBoxViewController::timeText(const BpGiveItem& gift)
{
    using std::chrono::duration_cast;
    const auto since = duration_cast<std::chrono::seconds>(platform::Clock::shared().monotonic() - gift.receivedAt);
    return backpack_gift::decodeSendGiftDate(std::int64_t(gift.updatetime / 1000000),
                                             std::int64_t(gift.servertime / 1000000) + since.count());
}

std::chrono::milliseconds GiftBoxViewController::startTimeTicker()
{
    const QPointer<GiftBoxViewController> self(this);
    m_timeTicker.start(platform::DispatchQueue::main(), std::chrono::seconds(1), true, [self] {
        if (self)
            self->refreshShownTimes();
    });
    return platform::Clock::shared().monotonic();
}

void GiftBoxViewController::refreshShownTimes()
{
    if (!m_tableView)
        return;
    for (UITableViewCell* shown : m_tableView->visibleCells()) {
        auto* cell = dynamic_cast<GiftBoxCell*>(shown);
        const int row = cell ? m_tableView->indexPathForCell(cell).row() : -1;
        if (row >= 0 && row < m_giftInfoArray.size())
            cell->timerLabel()->setText(timeText(*m_giftInfoArray.at(row)));
    }
}
