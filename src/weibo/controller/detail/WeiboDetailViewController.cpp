// The detail page's making, its views and its table.
#include "weibo/controller/detail/WeiboDetailViewController.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/handler/ForwardPictureWeiboCellHandler.h"
#include "weibo/handler/ForwardTextWeiboCellHandler.h"
#include "weibo/handler/PictureWeiboCellHandler.h"
#include "weibo/handler/TextWeiboCellHandler.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/view/TextWeiboCell.h"
#include "weibo/view/WeiboBottomView.h"
#include "weibo/view/WeiboDetailPraiseCell.h"
#include "weibo/view/WeiboEmptyCell.h"
#include "weibo/view/WeiboSectionHeaderView.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"

#include "platform/Bundle.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kForwardCellIdentifier = u"forwardCell"_s;
const QString kCommentCellIdentifier = u"commentCell"_s;
const QString kPraiseCellIdentifier = u"praiseCell"_s;

bool hasPictures(const YbQXEntpWeiboV2TopicPtr& topic)
{
    return topic && !topic->arrImage.value_or(QList<YbQXEntpWeiboV2ImagePtr>()).isEmpty();
}

} // namespace

WeiboDetailViewController* WeiboDetailViewController::initWithWeiboTopic(const YbQXEntpWeiboV2TopicPtr& topic)
{
    return ZqBaseViewController::create<WeiboDetailViewController>(topic);
}

WeiboDetailViewController* WeiboDetailViewController::initWithWeiboTopicThenRolltoComment(const YbQXEntpWeiboV2TopicPtr& topic)
{
    WeiboDetailViewController* page = initWithWeiboTopic(topic);
    page->m_needScrollToShowComments = true;
    return page;
}

void WeiboDetailViewController::installMaker()
{
    WeiboScreens::shared().installDetailPage([](const YbQXEntpWeiboV2TopicPtr& topic, bool rollToComments) -> UIViewController* {
        if (!topic)
            return nullptr;
        return rollToComments ? initWithWeiboTopicThenRolltoComment(topic) : initWithWeiboTopic(topic);
    });
}

WeiboDetailViewController::WeiboDetailViewController(const YbQXEntpWeiboV2TopicPtr& topic)
    : m_weiboTopic(topic ? topic->copy() : nullptr)
{
    creatWeiboCellHeadler();
    WeiboSourceInterface::setWeiboDetail(m_weiboTopic);
    const auto& stack = CurWeiboInfo::instance().arrAllTopicDetail;
    if (stack && !stack->isEmpty())
        m_detailCache = stack->last();
}

WeiboDetailViewController::~WeiboDetailViewController()
{
    willDismissModalViewController();
    if (m_mainTableView) {
        m_mainTableView->setDelegate(nullptr);
        m_mainTableView->setDataSource(nullptr);
    }
    if (m_refreshHeaderView)
        m_refreshHeaderView->setDelegate(nullptr);
    if (m_refreshFooterView)
        m_refreshFooterView->setDelegate(nullptr);
    popDetailCache();
}

void WeiboDetailViewController::popDetailCache()
{
    auto& stack = CurWeiboInfo::instance().arrAllTopicDetail;
    if (!stack || !m_detailCache)
        return;
    // Pages close from the top; a logout may have emptied the stack meanwhile.
    if (!stack->isEmpty() && stack->last() == m_detailCache)
        WeiboSourceInterface::cleanWeiboDetail();
    else
        stack->removeAll(m_detailCache);
}

void WeiboDetailViewController::creatWeiboCellHeadler()
{
    auto successor = std::make_shared<BaseWeiboCellHandler>();
    successor->setParentVC(this);
    std::shared_ptr<TextWeiboCellHandler> first;
    if (!m_weiboTopic || m_weiboTopic->type == YbQXEntpWeiboV2Topic::kTypeFirst) {
        first = hasPictures(m_weiboTopic) ? std::make_shared<PictureWeiboCellHandler>() : std::make_shared<TextWeiboCellHandler>();
    } else {
        first = hasPictures(m_weiboTopic->rootTopic) ? std::make_shared<ForwardPictureWeiboCellHandler>()
                                                     : std::make_shared<ForwardTextWeiboCellHandler>();
    }
    first->setCellLocation(TextWeiboCell::Detail);
    first->setParentVC(this);
    first->setSuccessor(std::move(successor));
    m_cellHandler = std::move(first);
}

void WeiboDetailViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    const QPointer<WeiboDetailViewController> guard(this);
    m_reloadObservation = platform::NotificationCenter::defaultCenter().addObserver(
        WeiboSourceInterface::kReloadWeiboNotification, [guard](const platform::Notification& notification) {
            if (guard)
                guard->handleNotify(notification);
        });
    reloadAllViews();
    view()->setBackgroundColor(QColor(230, 230, 230));
}

void WeiboDetailViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    ntrqGetWeiboDetail(m_weiboTopic, false);
}

bool WeiboDetailViewController::isOwnTopic() const
{
    return m_weiboTopic && m_weiboTopic->user && m_weiboTopic->user->uid == CurUserInfo::instance().qwUid();
}

void WeiboDetailViewController::reloadAllViews()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(platform::localizedString(u"YbQXWeiboDetailViewController_lb_Title"_s));
    header->setupLeftButtonWithDefaultImage();
    // The author deletes his topic there; anyone else finds the report menu in the same place.
    if (isOwnTopic())
        header->setupRightButtonNormalStateImage(UIImage::imageNamed(u"post_cell_delete_normal@2x.png"_s),
                                                 UIImage::imageNamed(u"post_cell_delete_selected.png"_s));
    else if (m_weiboTopic)
        header->setupRightButtonNormalStateImage(UIImage::imageNamed(u"post_detail_more.png"_s),
                                                 UIImage::imageNamed(u"post_detail_more_select.png"_s));

    if (m_weiboTopic) {
        if (const auto weibo = WeiboInterfaceInstance::singleton()) {
            weibo->addWeiboReadingCountByWeiboId(m_weiboTopic->tid);
            if (m_weiboTopic->rootTopic)
                weibo->addWeiboReadingCountByWeiboId(m_weiboTopic->rootTopic->tid);
        }
        ++m_weiboTopic->glances;

        const double headerHeight = std::floor(gNavigationHeaderHeight);
        m_mainTableView = new UITableView(QRectF(0, headerHeight, view()->frame().width(),
                                                 gScreenHeight - headerHeight - kBottomBarHeight),
                                          UITableViewStyle::Plain);
        m_mainTableView->setDelegate(this);
        m_mainTableView->setDataSource(this);
        m_mainTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        m_mainTableView->setShowsVerticalScrollIndicator(false);
        view()->addSubview(m_mainTableView);
    }

    if (!m_refreshHeaderView && m_mainTableView) {
        const qreal tableHeight = m_mainTableView->frame().height();
        m_refreshHeaderView =
            YbQXRefreshTableHeaderView::greyArrowHeader(QRectF(0, -tableHeight, view()->frame().width(), tableHeight));
        m_refreshHeaderView->setDelegate(this);
        m_mainTableView->addSubview(m_refreshHeaderView);
    }

    if (m_mainTableView) {
        m_refreshFooterView = new RefreshFooterView(QRectF(0, 0, m_mainTableView->frame().width(), 45));
        m_refreshFooterView->setDelegate(this);
        refreshFooterView(RefreshFooterView::StateNone);
    }

    m_bottomButtonsView = new WeiboBottomView(QRectF(0, gScreenHeight - kBottomBarHeight, view()->frame().width(), kBottomBarHeight));
    m_bottomButtonsView->setPraised(m_weiboTopic && m_weiboTopic->praised != 0);
    const QPointer<WeiboDetailViewController> guard(this);
    const auto action = [guard](void (WeiboDetailViewController::*step)()) {
        return [guard, step] {
            if (guard)
                (guard.data()->*step)();
        };
    };
    m_bottomButtonsView->clickPraiseButton = action(&WeiboDetailViewController::didclickPraiseButton);
    m_bottomButtonsView->clickForwardButton = action(&WeiboDetailViewController::didclickForwardButton);
    m_bottomButtonsView->clickCommentButton = action(&WeiboDetailViewController::didclickCommentButton);
    view()->addSubview(m_bottomButtonsView);

    ntrqCommentsOp(true);
}

void WeiboDetailViewController::refreshFooterView(qint32 state)
{
    if (!m_refreshFooterView || !m_mainTableView)
        return;
    m_refreshFooterView->refreshFootViewWithState(state);
    // Set again, so the table takes the footer's new height.
    m_mainTableView->setTableFooterView(m_refreshFooterView);
}

void WeiboDetailViewController::willDismissModalViewController()
{
    cancelListRequests();
    if (m_ntrqGlancesCount) {
        m_ntrqGlancesCount->cancel();
        m_ntrqGlancesCount.reset();
    }
    removeObserver();
}

void WeiboDetailViewController::removeObserver()
{
    m_reloadObservation.reset();
}

void WeiboDetailViewController::onClose()
{
    // Several failing requests may each say the topic is gone: the page closes once, never
    // taking the screen below with it.
    if (m_closing)
        return;
    m_closing = true;
    zq_popViewControllerAnimated(this, true);
}

UIView* WeiboDetailViewController::viewOutlivingPage() const
{
    // The navigation stays on screen after the pop; the screen that presented it may lie hidden
    // under it (a tab bar presented over the login), where a toast would never be seen.
    if (UINavigationController* navigation = navigationController())
        return navigation->view();
    UIViewController* presenting = presentingViewController();
    return presenting ? presenting->view() : nullptr;
}

void WeiboDetailViewController::push(UIViewController* screen)
{
    if (screen)
        zq_pushViewController(this, screen, true);
}

// MARK: table

int WeiboDetailViewController::numberOfSectionsInTableView(UITableView*)
{
    return 2;
}

int WeiboDetailViewController::numberOfRowsInSection(UITableView*, int section)
{
    if (section == 0)
        return 1;
    const auto kind = ListKind(m_currentSelectType);
    if (loadedCount(kind) > 0)
        return int(loadedCount(kind));
    // Forwards that are counted but not in yet show no row rather than the empty picture.
    if (kind == Forwards && m_weiboTopic && m_weiboTopic->forwards != 0)
        return 0;
    return 1;
}

qreal WeiboDetailViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (indexPath.section() == 0)
        return m_weiboTopic ? m_cellHandler->cellHeightForWeiboCell(QVariant::fromValue(m_weiboTopic)) : 0;
    const auto kind = ListKind(m_currentSelectType);
    if (loadedCount(kind) == 0)
        return WeiboEmptyCell::kHeight;
    if (kind == Praisers)
        return WeiboDetailPraiseCell::kHeight;
    return calculateCellHeight(indexPath);
}

double WeiboDetailViewController::calculateCellHeight(const NSIndexPath& indexPath)
{
    // One row off screen measures every entry once; the entry keeps its height.
    if (!m_measuringRow)
        m_measuringRow.reset(new WeiboDeatilCommentCell(UITableViewCellStyle::Default, kCommentCellIdentifier));
    WeiboDeatilCommentCell& row = *m_measuringRow;
    if (m_currentSelectType == Comments) {
        const YbQXEntpWeiboV2ReplyPtr reply = m_detailCache->arrWeiboReply.value(indexPath.row());
        if (!reply)
            return 0;
        if (reply->fTVCellHeight == 0)
            reply->fTVCellHeight = row.initCellWithDataReply(reply, nullptr, false);
        return reply->fTVCellHeight;
    }
    const YbQXEntpWeiboV2TopicPtr forward = m_detailCache->arrweiboTopic.value(indexPath.row());
    if (!forward)
        return 0;
    if (forward->fTVCellHeight == 0)
        forward->fTVCellHeight = row.initCellWithDataReply(nullptr, forward, false);
    return forward->fTVCellHeight;
}

qreal WeiboDetailViewController::heightForHeaderInSection(UITableView*, int section)
{
    return section == 0 ? 0 : kSectionHeaderHeight;
}

UIView* WeiboDetailViewController::viewForHeaderInSection(UITableView*, int section)
{
    if (section == 0)
        return new UIView(QRectF());
    auto* header = new WeiboSectionHeaderView(QRectF());
    m_weiboSectionHeaderView = header;
    if (m_weiboTopic)
        header->setDataWithWeiboTopic(*YbQXEntpWeiboV2SimpleMessage::initWithWeiboTopic(*m_weiboTopic), m_currentSelectType);
    const QPointer<WeiboDetailViewController> guard(this);
    const auto choose = [guard](ListKind kind) {
        return [guard, kind] {
            if (guard)
                guard->switchList(kind);
        };
    };
    header->chooseForwardCategory = choose(Forwards);
    header->chooseCommentCategory = choose(Comments);
    header->choosePraiseCategory = choose(Praisers);
    return header;
}

UITableViewCell* WeiboDetailViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() != 0)
        return listCell(tableView, indexPath);
    if (m_weiboTopic && m_weiboTopic->glances == 0)
        m_weiboTopic->glances = 1;
    return m_cellHandler->cellRowForWeiboCell(QVariant::fromValue(m_weiboTopic), tableView, indexPath);
}

UITableViewCell* WeiboDetailViewController::listCell(UITableView* tableView, const NSIndexPath& indexPath)
{
    const QPointer<WeiboDetailViewController> guard(this);
    const auto kind = ListKind(m_currentSelectType);
    const qsizetype count = loadedCount(kind);
    if (count == 0) {
        if (auto* empty = dynamic_cast<WeiboEmptyCell*>(tableView->dequeueReusableCellWithIdentifier(WeiboEmptyCell::kReuseIdentifier))) {
            empty->initDataWithType(kind);
            return empty;
        }
        return new WeiboEmptyCell(int(kind), WeiboEmptyCell::kReuseIdentifier);
    }
    const bool isLast = indexPath.row() == count - 1;
    if (kind == Comments)
        return commentOrForwardCell(tableView, m_detailCache->arrWeiboReply.value(indexPath.row()), nullptr, false);
    if (kind == Forwards)
        return commentOrForwardCell(tableView, nullptr, m_detailCache->arrweiboTopic.value(indexPath.row()), isLast);

    auto* cell = dynamic_cast<WeiboDetailPraiseCell*>(tableView->dequeueReusableCellWithIdentifier(kPraiseCellIdentifier));
    if (!cell)
        cell = new WeiboDetailPraiseCell(UITableViewCellStyle::Default, kPraiseCellIdentifier);
    cell->onAvatarClick = [guard](const YbQXEntpWeiboV2UserPtr& user) {
        if (guard)
            guard->didClickToHomePageUserInfo(user);
    };
    const YbQXEntpWeiboV2UserPtr user = m_detailCache->arrWeiboUser.value(indexPath.row());
    cell->initDataWithYbQXPraise(user, isLast);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    setAvatarWithUid(cell->headView(), user ? user->uid : 0, avatar_with_uid::kUnknownSysAvatar,
                     UIImage::imageNamed(u"ptotowall_grid_default.png"_s));
    return cell;
}

UITableViewCell* WeiboDetailViewController::commentOrForwardCell(UITableView* tableView, const YbQXEntpWeiboV2ReplyPtr& reply,
                                                                 const YbQXEntpWeiboV2TopicPtr& forward, bool isLast)
{
    const QString identifier = reply ? kCommentCellIdentifier : kForwardCellIdentifier;
    auto* cell = dynamic_cast<WeiboDeatilCommentCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new WeiboDeatilCommentCell(UITableViewCellStyle::Default, identifier);
        cell->delegate = this;
    }
    const QPointer<WeiboDetailViewController> guard(this);
    cell->didClickAvatar = [guard](const YbQXEntpWeiboV2UserPtr& user) {
        if (guard)
            guard->didClickToHomePageUserInfo(user);
    };
    cell->didClickReply = [guard](const YbQXEntpWeiboV2ReplyPtr& answered) {
        if (guard)
            guard->didClickReply(answered);
    };
    cell->clickNotLinkArea = [guard](UIView* sender) {
        if (guard)
            guard->didNotLinkAreaClick(sender);
    };
    cell->initCellWithDataReply(reply, reply ? nullptr : forward, isLast);
    cell->setHiddenReplyIcon(!reply);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    const YbQXEntpWeiboV2UserPtr author = reply ? reply->user : (forward ? forward->user : nullptr);
    setAvatarWithUid(cell->headView(), author ? author->uid : 0, avatar_with_uid::kUnknownSysAvatar,
                     UIImage::imageNamed(u"ptotowall_grid_default.png"_s));
    return cell;
}

void WeiboDetailViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewWillBeginDragging(scrollView);
    m_oldContentOffset = scrollView->contentOffset().y();
}

void WeiboDetailViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidScroll(scrollView);
    if (m_refreshHeaderView)
        m_refreshHeaderView->zqRefreshScrollViewDidScroll(scrollView);
}

// MARK: pull header

void WeiboDetailViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    ntrqGetWeiboDetail(m_weiboTopic, true);
}

bool WeiboDetailViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return false;
}

QDateTime WeiboDetailViewController::zqRefreshTableHeaderDataSourceLastUpdated(YbQXRefreshTableHeaderView*)
{
    return {};
}
