#include "weibo/controller/CircleWeiboViewController.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/handler/ForwardPictureWeiboCellHandler.h"
#include "weibo/handler/SpecialWeiboCellhandler.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/view/TextWeiboCell.h"

#include "backpack/core/RankingListInterface.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

const QColor kGround(QStringLiteral("#e6e6e6"));

using TopicList = QList<YbQXEntpWeiboV2TopicPtr>;

} // namespace

CircleWeiboViewController::~CircleWeiboViewController()
{
    willDismissModalViewController();
}

void CircleWeiboViewController::viewDidLoad()
{
    BaseWeiboViewController::viewDidLoad();
    refreshFooterView(RefreshFooterView::StateLoadingDefault);
}

QString CircleWeiboViewController::scopeKey() const
{
    return m_bMyFriendTopic ? CurWeiboInfo::kAttention : CurWeiboInfo::kPlaza;
}

QString CircleWeiboViewController::updateKey() const
{
    return m_bMyFriendTopic ? kAttentionUpdateKey : kPlazaUpdateKey;
}

const TopicList* CircleWeiboViewController::shownList() const
{
    const auto& lists = CurWeiboInfo::instance().dicAllFriendCircle;
    if (!m_showsSessionList || !lists)
        return nullptr;
    const auto found = lists->constFind(scopeKey());
    return found == lists->cend() ? nullptr : &found.value();
}

qsizetype CircleWeiboViewController::entryCount() const
{
    const TopicList* list = shownList();
    return list ? list->size() : 0;
}

QVariant CircleWeiboViewController::entryAt(qsizetype row) const
{
    const TopicList* list = shownList();
    return list && row >= 0 && row < list->size() ? QVariant::fromValue(list->at(row)) : QVariant();
}

void CircleWeiboViewController::clearEntries()
{
    // The list shown is the session's: the scope's cached list empties with it.
    auto& lists = CurWeiboInfo::instance().dicAllFriendCircle;
    if (m_showsSessionList && lists && lists->contains(scopeKey()))
        (*lists)[scopeKey()].clear();
}

void CircleWeiboViewController::creatWeiboCellHeadler()
{
    auto text = std::make_shared<TextWeiboCellHandler>();
    auto picture = std::make_shared<PictureWeiboCellHandler>();
    auto forwardText = std::make_shared<ForwardTextWeiboCellHandler>();
    auto forwardPicture = std::make_shared<ForwardPictureWeiboCellHandler>();
    for (TextWeiboCellHandler* handler : std::initializer_list<TextWeiboCellHandler*>{text.get(), picture.get(), forwardText.get(), forwardPicture.get()}) {
        handler->setCellLocation(TextWeiboCell::FriendCircle);
        handler->setParentVC(parentVC());
    }
    auto special = std::make_shared<SpecialWeiboCellhandler>();
    special->setParentVC(parentVC());
    auto base = std::make_shared<BaseWeiboCellHandler>();
    base->setParentVC(parentVC());
    special->setSuccessor(base);
    forwardPicture->setSuccessor(special);
    forwardText->setSuccessor(forwardPicture);
    picture->setSuccessor(forwardText);
    text->setSuccessor(picture);
    setCellHandler(text);
}

void CircleWeiboViewController::createPullHeaderView()
{
    addGreyPullHeaderView();
}

void CircleWeiboViewController::createBottomView()
{
    UITableView* table = tableView();
    const double headerHeight = headerView() ? headerView()->frame().height() : 0;
    m_bottomView = new UIView(QRectF(0, headerHeight, table->frame().width(), 2 * table->frame().height()));
    m_bottomView->setBackgroundColor(kGround);
    table->addSubview(m_bottomView);
}

void CircleWeiboViewController::createNoWeiboTipView()
{
    UITableView* table = tableView();
    const double headerHeight = headerView() ? headerView()->frame().height() : 0;
    auto* tip = new UIImageView(QRectF(0, headerHeight, table->frame().width(), table->frame().height() - headerHeight));
    tip->setBackgroundColor(kGround);
    tip->setHidden(true);
    auto* surprise = new UIImageView(UIImage::imageNamed(QStringLiteral("fc_surprise.png")));
    surprise->setFrame(QRectF(135, 30, 50, 50));
    tip->addSubview(surprise);
    auto* label = new UILabel(QRectF(45, 90, table->frame().width() - 90, 40));
    label->setNumberOfLines(2);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(QColor(96, 90, 67));
    label->setTag(kTipLabelTag);
    tip->addSubview(label);
    table->addSubview(tip);
    setNoWeiboTipView(tip);
}

void CircleWeiboViewController::setBottomViewPosition()
{
    if (!m_bottomView)
        return;
    QRectF frame = m_bottomView->frame();
    frame.moveTop(m_contentOffSet);
    m_bottomView->setFrame(frame);
}

void CircleWeiboViewController::showOrHideNoWeiboTipView()
{
    UIImageView* tip = noWeiboTipView();
    if (!tip)
        return;
    tip->setHidden(entryCount() > 0);
    if (entryCount() > 0)
        return;
    if (auto* label = dynamic_cast<UILabel*>(tip->viewWithTag(kTipLabelTag))) {
        label->setText(platform::localizedString(m_bMyFriendTopic ? QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Text_NoWeiboTip")
                                                                  : QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Text_NoWeiboTip_Square")));
    }
}

void CircleWeiboViewController::reloadShown()
{
    tableView()->reloadData();
    // The rows are measured by the reload; the grey view then sits below the last one.
    tableView()->layoutIfNeeded();
    setBottomViewPosition();
}

void CircleWeiboViewController::triggerDefaultTopicWork()
{
    if (noWeiboTipView())
        noWeiboTipView()->setHidden(true);
    const QPointer<CircleWeiboViewController> guard(this);
    WeiboSourceInterface::getFriendCircleDefaultIsPlaze(!m_bMyFriendTopic, [guard](const auto&, const QString&, bool, const QVariant&) {
        if (!guard)
            return;
        guard->refreshFooterView(RefreshFooterView::StateNone);
        guard->m_showsSessionList = true;
        guard->reloadShown();
        guard->refreshContentScrollViewForceToStartLoading();
    });
}

void CircleWeiboViewController::refreshContentScrollViewForceToStartLoading()
{
    if (pullHeaderView() && !pullHeaderView()->isRefreshLoading())
        pullHeaderView()->zqRefreshScrollViewForceScrollToStartLoading(tableView());
}

void CircleWeiboViewController::triggerTopicWork()
{
    const QPointer<CircleWeiboViewController> guard(this);
    setHoWeiboTopic(WeiboSourceInterface::getFriendCircleRefreshIsPlaze(
        !m_bMyFriendTopic, weiboMaxTid(), kPageSize, [guard](const auto&, const QString& errorText, bool success, const QVariant& result) {
            if (guard)
                guard->pageAnswered(errorText, success, result.value<TopicList>());
        }));
}

void CircleWeiboViewController::pageAnswered(const QString& errorText, bool success, const TopicList& page)
{
    setHoWeiboTopic(nullptr);
    m_showsSessionList = true;
    if (success) {
        if (weiboMaxTid() == 0) {
            if (const auto weibo = WeiboInterfaceInstance::singleton())
                weibo->updateLastUpdateTimeForKey(updateKey());
        }
        // A page shorter than a full one ends the timeline, as an empty one does.
        if (page.size() >= kPageSize)
            refreshFooterView(RefreshFooterView::StatePullToLoad);
        else
            refreshFooterView(entryCount() > kPageSize ? RefreshFooterView::StateAtEnd : RefreshFooterView::StateNone);
        if (!page.isEmpty())
            setWeiboMaxTid(quint64(page.constLast()->sortId));
    } else {
        refreshFooterView(entryCount() > 0 ? RefreshFooterView::StatePullToLoad : RefreshFooterView::StateNone);
        // A failure without a text of its own (an error status with an HTML page, a body that does
        // not parse) is told too: the list shown stays, and the person should know why.
        NotifyHUD::presentErrorNotify(
            errorText.isEmpty() ? platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentFailed")) : errorText);
    }
    reloadShown();
    showOrHideNoWeiboTipView();
    if (bReLoading())
        doneLoadingTableViewData();
}

void CircleWeiboViewController::refreshContent(bool myFriendTopic)
{
    m_bMyFriendTopic = myFriendTopic;
    if (isRequestExecuting())
        return;
    m_showsSessionList = false;
    setWeiboMaxTid(0);
    if (noWeiboTipView())
        noWeiboTipView()->setHidden(true);
    // The new scope shows from its top, however far down the old one was read.
    tableView()->setContentOffset(QPointF(0, 0), false);
    reloadShown();
    refreshFooterView(RefreshFooterView::StateLoadingMore);
}

void CircleWeiboViewController::handleNotify(const platform::Notification&)
{
    reloadShown();
    showOrHideNoWeiboTipView();
}

std::optional<QDateTime> CircleWeiboViewController::getLastUpdateTime()
{
    const auto weibo = WeiboInterfaceInstance::singleton();
    return weibo ? weibo->getLastUpdateTimeForKey(updateKey()) : std::nullopt;
}

void CircleWeiboViewController::didReceiveMemoryWarning()
{
    BaseWeiboViewController::didReceiveMemoryWarning();
    donSomethingAfterMemoryWarning();
}

void CircleWeiboViewController::donSomethingAfterMemoryWarning()
{
    auto& lists = CurWeiboInfo::instance().dicAllFriendCircle;
    if (lists)
        lists->remove(m_bMyFriendTopic ? CurWeiboInfo::kPlaza : CurWeiboInfo::kAttention);
}

int CircleWeiboViewController::numberOfRowsInSection(UITableView*, int)
{
    m_contentOffSet = headerView() ? headerView()->frame().height() : 0;
    return int(entryCount());
}

qreal CircleWeiboViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const qreal height = BaseWeiboViewController::heightForRowAtIndexPath(tableView, indexPath);
    m_contentOffSet += height;
    return height;
}

UITableViewCell* CircleWeiboViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    recordReadsOf(entryAt(indexPath.row()).value<YbQXEntpWeiboV2TopicPtr>());
    return BaseWeiboViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void CircleWeiboViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const auto topic = entryAt(indexPath.row()).value<YbQXEntpWeiboV2TopicPtr>();
    if (!topic || !parentVC())
        return;
    if (topic->category == YbQXEntpWeiboV2Topic::kCategoryRanking) {
        // A ranking card opens the flower ranking of the whole school, never a detail page.
        const auto rankings = RankingListInterface::rankingListInterface();
        UIViewController* home = rankings ? rankings->createRankingListHomeWithRankType(
                                                RankingListInterface::kRankTypeFlower, RankingListMainParamsBean{},
                                                YbQXPhotoWallFilterCondition{})
                                          : nullptr;
        if (home)
            zq_pushViewController(parentVC(), home, true);
        return;
    }
    if (topic->tid == 0)
        return;
    if (UIViewController* detail = WeiboScreens::shared().detailPage(topic, false))
        zq_pushViewController(parentVC(), detail, true);
}
