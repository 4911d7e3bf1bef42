#include "weibo/controller/BaseWeiboViewController.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/handler/ForwardPictureWeiboCellHandler.h"
#include "weibo/handler/ForwardTextWeiboCellHandler.h"
#include "weibo/handler/PictureWeiboCellHandler.h"
#include "weibo/handler/TextWeiboCellHandler.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/category/CommonMethods.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <initializer_list>
#include <vector>

BaseWeiboViewController::BaseWeiboViewController(const QRectF& frame, UIViewController* parentVC)
    : m_parentVC(parentVC)
    , m_frameRect(frame)
{
}

BaseWeiboViewController::~BaseWeiboViewController()
{
    // The subclass has emptied its list by now; what runs still stops.
    stopWork();
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
    if (m_footerView)
        m_footerView->setDelegate(nullptr);
    if (m_pullHeaderView)
        m_pullHeaderView->setDelegate(nullptr);
}

void BaseWeiboViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    creatTableView();
    creatWeiboCellHeadler();
    addAllObserver();
}

void BaseWeiboViewController::willDismissModalViewController()
{
    stopWork();
    clearEntries();
}

void BaseWeiboViewController::stopWork()
{
    if (m_hoWeiboTopic) {
        m_hoWeiboTopic->cancel();
        m_hoWeiboTopic.reset();
    }
    if (m_cellHandler)
        m_cellHandler->stopAllPraiseSession();
    m_reloadObservation.reset();
}

void BaseWeiboViewController::addAllObserver()
{
    const QPointer<BaseWeiboViewController> guard(this);
    m_reloadObservation = platform::NotificationCenter::defaultCenter().addObserver(
        WeiboSourceInterface::kReloadWeiboNotification, [guard](const platform::Notification& notification) {
            if (guard)
                guard->handleNotify(notification);
        });
}

void BaseWeiboViewController::removeAllObserver()
{
    m_reloadObservation.reset();
}

void BaseWeiboViewController::creatTableView()
{
    // The view takes the list's size first, so the table below follows it from there on.
    view()->setFrame(QRectF(view()->frame().topLeft(), m_frameRect.size()));
    m_tableView = new UITableView(QRectF(QPointF(0, 0), m_frameRect.size()), UITableViewStyle::Plain);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_tableView->setBackgroundColor(Qt::transparent);
    // The table fills the list's view as its holder resizes it (a home page's birthday banner
    // takes the list's top); a fixed height would cut off its last rows.
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(m_tableView);
    m_tableView->setTableHeaderView(m_headerView);

    createPullHeaderView();
    createBottomView();
    createNoWeiboTipView();

    m_footerView = new RefreshFooterView(QRectF(0, 0, m_tableView->frame().width(), kFooterHeight));
    m_footerView->setDelegate(this);
    m_footerView->refreshFootViewWithState(RefreshFooterView::StateNone);
    m_tableView->setTableFooterView(m_footerView);
}

void BaseWeiboViewController::creatWeiboCellHeadler()
{
    auto base = std::make_shared<BaseWeiboCellHandler>();
    base->setParentVC(m_parentVC);
    m_cellHandler = std::move(base);
}

void BaseWeiboViewController::refreshHeaderView()
{
    m_tableView->setTableHeaderView(m_headerView);
    m_tableView->reloadData();
    setBottomViewPosition();
    resetNoWeiboTipViewFrame();
}

void BaseWeiboViewController::refreshFooterView(qint32 state)
{
    m_footerView->refreshFootViewWithState(state);
    // The table lays its footer out again at a reload, with the footer's new height.
    m_tableView->reloadData();
}

void BaseWeiboViewController::showOrHideNoWeiboTipView()
{
    if (m_noWeiboTipView)
        m_noWeiboTipView->setHidden(entryCount() > 0);
}

void BaseWeiboViewController::resetNoWeiboTipViewFrame()
{
    if (!m_noWeiboTipView)
        return;
    if (entryCount() > 0) {
        m_noWeiboTipView->setHidden(true);
        return;
    }
    QRectF frame = m_noWeiboTipView->frame();
    frame.moveTop(m_headerView ? m_headerView->frame().height() : 0);
    m_noWeiboTipView->setFrame(frame);
}

QList<QVariant> BaseWeiboViewController::weiboTopicEntries() const
{
    QList<QVariant> entries;
    for (qsizetype row = 0; row < entryCount(); ++row)
        entries << entryAt(row);
    return entries;
}

bool BaseWeiboViewController::isRequestExecuting() const
{
    return m_hoWeiboTopic && !m_hoWeiboTopic->isCancelled() && !m_hoWeiboTopic->isFinished();
}

void BaseWeiboViewController::afterStartDelay(void (BaseWeiboViewController::*step)())
{
    const QPointer<BaseWeiboViewController> guard(this);
    platform::DispatchQueue::main()->after(kStartDelay, [guard, step] {
        if (guard)
            (guard.data()->*step)();
    });
}

void BaseWeiboViewController::addGreyPullHeaderView()
{
    if (m_pullHeaderView)
        return;
    const double height = m_tableView->bounds().height();
    auto* header = YbQXRefreshTableHeaderView::greyArrowHeader(QRectF(0, -height, m_tableView->frame().width(), height));
    header->setDelegate(this);
    header->setBackgroundColor(QColor(230, 230, 230));
    m_tableView->addSubview(header);
    m_pullHeaderView = header;
}

void BaseWeiboViewController::installCardChain(qint64 location)
{
    auto text = std::make_shared<TextWeiboCellHandler>();
    auto picture = std::make_shared<PictureWeiboCellHandler>();
    auto forwardText = std::make_shared<ForwardTextWeiboCellHandler>();
    auto forwardPicture = std::make_shared<ForwardPictureWeiboCellHandler>();
    for (TextWeiboCellHandler* card : std::initializer_list<TextWeiboCellHandler*>{text.get(), picture.get(), forwardText.get(), forwardPicture.get()})
        card->setCellLocation(location);
    const std::vector<BaseWeiboCellHandlerPtr> chain{text, picture, forwardText, forwardPicture,
                                                     std::make_shared<BaseWeiboCellHandler>()};
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i]->setParentVC(parentVC());
        if (i + 1 < chain.size())
            chain[i]->setSuccessor(chain[i + 1]);
    }
    setCellHandler(text);
}

void BaseWeiboViewController::addNoDataTipView()
{
    UITableView* table = tableView();
    const double headerHeight = headerView() ? headerView()->frame().height() : 0;
    const double width = table->frame().width();
    auto* tip = new UIImageView(QRectF(0, headerHeight, width, table->frame().height() - headerHeight));
    tip->setHidden(true);
    tip->setBackgroundColor(QColor(230, 230, 230));
    auto* label = new UILabel(QRectF(0, 15, width, 15));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(QColor(96, 90, 67));
    label->setText(QStringLiteral("暂无数据"));
    label->setTag(kNoDataLabelTag);
    tip->addSubview(label);
    table->addSubview(tip);
    setNoWeiboTipView(tip);
}

void BaseWeiboViewController::refreshFooterAfterPage(qsizetype pageSize)
{
    if (pageSize >= kPageSize)
        refreshFooterView(RefreshFooterView::StatePullToLoad);
    else
        refreshFooterView(entryCount() > kPageSize ? RefreshFooterView::StateAtEnd : RefreshFooterView::StateNone);
}

void BaseWeiboViewController::recordReadsOf(const YbQXEntpWeiboV2TopicPtr& topic)
{
    if (!topic || topic->tid == 0)
        return;
    if (const auto weibo = WeiboInterfaceInstance::singleton()) {
        weibo->addWeiboReadingCountByWeiboId(topic->tid);
        if (topic->rootTopic && topic->rootTopic->tid != 0)
            weibo->addWeiboReadingCountByWeiboId(topic->rootTopic->tid);
    }
}

void BaseWeiboViewController::reloadTableViewDataSource()
{
    if (m_bReLoading)
        return;
    if (!CommonMethods::isNetworkAvaible(false)) {
        NotifyHUD::presentErrorNotify(platform::localizedString(QStringLiteral("Common_msg_Network_DisConnect")));
        doneLoadingTableViewData();
        return;
    }
    if (isRequestExecuting()) {
        // The running request's answer ends the refresh.
        m_bReLoading = true;
        return;
    }
    refreshFooterView(RefreshFooterView::StateNone);
    m_weiboMaxTid = 0;
    m_bReLoading = true;
    triggerTopicWork();
    if (refreshPersonOtherBlock)
        refreshPersonOtherBlock();
}

void BaseWeiboViewController::doneLoadingTableViewData()
{
    m_bReLoading = false;
    if (m_pullHeaderView)
        m_pullHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(m_tableView);
}

int BaseWeiboViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(entryCount());
}

UITableViewCell* BaseWeiboViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return m_cellHandler->cellRowForWeiboCell(entryAt(indexPath.row()), tableView, indexPath);
}

qreal BaseWeiboViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    return m_cellHandler->cellHeightForWeiboCell(entryAt(indexPath.row()));
}

void BaseWeiboViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (m_pullHeaderView)
        m_pullHeaderView->zqRefreshScrollViewDidScroll(scrollView);
}

void BaseWeiboViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    m_oldContentOffset = scrollView->contentOffset().y();
}

void BaseWeiboViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool)
{
    if (m_pullHeaderView)
        m_pullHeaderView->zqRefreshScrollViewDidEndDragging(scrollView);
    const double offset = scrollView->contentOffset().y();
    const double contentHeight = scrollView->contentSize().height();
    const double frameHeight = scrollView->frame().height();
    const bool pulledPastEnd = contentHeight >= frameHeight ? offset > contentHeight - frameHeight + kPullPastEnd
                                                            : offset - m_oldContentOffset > kPullPastEnd;
    if (pulledPastEnd && m_footerView->getFooterViewState() == RefreshFooterView::StatePullToLoad)
        refreshFooterView(RefreshFooterView::StateLoadingMore);
}

void BaseWeiboViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    afterStartDelay(&BaseWeiboViewController::reloadTableViewDataSource);
}

bool BaseWeiboViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_bReLoading;
}

QDateTime BaseWeiboViewController::zqRefreshTableHeaderDataSourceLastUpdated(YbQXRefreshTableHeaderView*)
{
    return getLastUpdateTime().value_or(QDateTime());
}

void BaseWeiboViewController::loadMoreData(RefreshFooterView*)
{
    afterStartDelay(&BaseWeiboViewController::triggerTopicWork);
}

void BaseWeiboViewController::loadDefaultData(RefreshFooterView*)
{
    triggerDefaultTopicWork();
}
