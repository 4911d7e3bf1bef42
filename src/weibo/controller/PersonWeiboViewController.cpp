#include "weibo/controller/PersonWeiboViewController.h"

#include "weibo/detail/WeiboScreens.h"
#include "weibo/view/TextWeiboCell.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "platform/Bundle.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QFontMetricsF>

using namespace Qt::StringLiterals;

namespace {

const QColor kPersonListGround(230, 230, 230);

} // namespace

void PersonWeiboViewController::installMaker()
{
    WeiboScreens::shared().installPersonList([](const QRectF& frame, quint64 uid, UIViewController* parent) -> PersonWeiboList* {
        return new PersonWeiboViewController(frame, uid, parent);
    });
}

PersonWeiboViewController::PersonWeiboViewController(const QRectF& frame, quint64 uid, UIViewController* parentVC)
    : BaseWeiboViewController(frame, parentVC)
    , m_userId(uid)
{
    auto& stack = CurWeiboInfo::instance().arrAllPeopleHome;
    if (!stack)
        stack.emplace();
    m_stackIndex = stack->size();
    stack->append(PeopleHomeTopicList());
}

PersonWeiboViewController::~PersonWeiboViewController()
{
    willDismissModalViewController();
    // Homes go in reverse order; one that goes early leaves a blank entry so that the entries
    // of the lists above it keep their places.
    auto& stack = CurWeiboInfo::instance().arrAllPeopleHome;
    if (!stack || m_stackIndex < 0 || m_stackIndex >= stack->size())
        return;
    if (m_stackIndex == stack->size() - 1)
        stack->removeLast();
    else
        (*stack)[m_stackIndex] = PeopleHomeTopicList();
}

void PersonWeiboViewController::loadView()
{
    BaseWeiboViewController::loadView();
    view()->setFrame(frameRect());
}

void PersonWeiboViewController::viewDidLoad()
{
    BaseWeiboViewController::viewDidLoad();
    tableView()->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    refreshFooterView(RefreshFooterView::StateLoadingDefault);
}

bool PersonWeiboViewController::isOwnHome() const
{
    return m_userId == CurUserInfo::instance().qwUid();
}

double PersonWeiboViewController::headerHeight() const
{
    return headerView() ? headerView()->frame().height() : 0;
}

const PeopleHomeTopicList* PersonWeiboViewController::stackEntry() const
{
    const auto& stack = CurWeiboInfo::instance().arrAllPeopleHome;
    return stack && m_stackIndex >= 0 && m_stackIndex < stack->size() ? &stack->at(m_stackIndex) : nullptr;
}

QVariant PersonWeiboViewController::entryAt(qsizetype row) const
{
    return row >= 0 && row < m_weiboTopicArray.size() ? QVariant::fromValue(m_weiboTopicArray.at(row)) : QVariant();
}

void PersonWeiboViewController::createPullHeaderView()
{
    UITableView* table = tableView();
    const double height = table->bounds().height();
    const QRectF arrow(95, height - 47, 20, 20);
    auto* header = new YbQXRefreshTableHeaderView(QRectF(0, -height, table->frame().width(), height),
                                                  UIImage::imageNamed(u"YbQX_RTH_arrow.png"_s), arrow);
    header->setBackgroundColor(Qt::transparent);
    for (UILabel* label : {header->statusLabel(), header->lastUpdatedLabel()}) {
        label->setShadowColor(Qt::transparent);
        label->setTextColor(Qt::white);
    }
    header->statusLabel()->setFont(UIFont::systemFontOfSize(12));
    header->lastUpdatedLabel()->setFont(UIFont::systemFontOfSize(9));
    header->activityView()->setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle::White);
    header->activityView()->setFrame(arrow);
    header->setDelegate(this);
    table->addSubview(header);
    setPullHeaderView(header);
}

void PersonWeiboViewController::createBottomView()
{
    UITableView* table = tableView();
    m_bottomView = new UIView(QRectF(0, headerHeight(), table->frame().width(), table->frame().height()));
    m_bottomView->setBackgroundColor(kPersonListGround);
    table->addSubview(m_bottomView);
}

void PersonWeiboViewController::createNoWeiboTipView()
{
    UITableView* table = tableView();
    const double width = table->frame().width();
    auto* tip = new UIImageView(headerView() ? QRectF(0, headerHeight(), width, kNoWeiboTipHeight)
                                             : QRectF(0, 0, width, table->frame().height()));
    tip->setUserInteractionEnabled(true);
    tip->setHidden(true);
    tip->setBackgroundColor(kPersonListGround);

    const QFont font = UIFont::systemFontOfSize(15);
    const QString text = platform::localizedString(isOwnHome() ? u"YbQXVwCtrlPeopleHome_lb_noWeiboTip_ShareSomething"_s
                                                               : u"YbQXVwCtrlPeopleHome_lb_noWeiboTip_Nothing"_s);
    const double textWidth = std::ceil(QFontMetricsF(font).horizontalAdvance(text));
    auto* label = new UILabel(QRectF(40, 47, textWidth, 20));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(font);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(QColor(96, 90, 67));
    label->setText(text);
    label->setTag(kNoWeiboTipLabelTag);
    tip->addSubview(label);

    auto* add = new UIButton(UIButtonType::Custom, QRectF(40 + textWidth, 38, 40, 40));
    add->setImage(UIImage::imageNamed(u"fc_addnew_normal.png"_s), UIControlStateFlag::Normal);
    add->setImage(UIImage::imageNamed(u"fc_addnew_touch.png"_s), UIControlStateFlag::Highlighted);
    add->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { addNewWeiboClick(); });
    add->setHidden(!isOwnHome());
    add->setTag(kAddNewWeiboButtonTag);
    tip->addSubview(add);

    table->addSubview(tip);
    setNoWeiboTipView(tip);
}

void PersonWeiboViewController::creatWeiboCellHeadler()
{
    installCardChain(TextWeiboCell::PersonalHome);
}

void PersonWeiboViewController::setBottomViewPosition()
{
    if (!m_bottomView)
        return;
    QRectF frame = m_bottomView->frame();
    frame.moveTop(m_contentOffSet);
    m_bottomView->setFrame(frame);
}

void PersonWeiboViewController::showOrHideNoWeiboTipView()
{
    UIImageView* tip = noWeiboTipView();
    if (!tip)
        return;
    if (!m_weiboTopicArray.isEmpty()) {
        tip->setHidden(true);
        return;
    }
    QRectF frame = tip->frame();
    frame.moveTop(headerHeight());
    tip->setFrame(frame);
    tip->setHidden(false);
    // The header and the tip scroll however short the table's own content is; the table lays
    // out a pending reload first, which would set its own size.
    tableView()->layoutIfNeeded();
    tableView()->setContentSize(QSizeF(tableView()->frame().width(), headerHeight() + kNoWeiboTipHeight));
}

void PersonWeiboViewController::refreshHeaderView()
{
    BaseWeiboViewController::refreshHeaderView();
    showOrHideNoWeiboTipView();
}

void PersonWeiboViewController::handleNotify(const platform::Notification&)
{
    reloadTableViewData();
    showOrHideNoWeiboTipView();
    setBottomViewPosition();
}

void PersonWeiboViewController::reloadTableViewData()
{
    const PeopleHomeTopicList* entry = stackEntry();
    m_weiboTopicArray = entry ? entry->topics : QList<YbQXEntpWeiboV2TopicPtr>();
    tableView()->reloadData();
    // The table measures the rows as it lays out, which sums the filler's new top.
    tableView()->layoutIfNeeded();
}

void PersonWeiboViewController::triggerDefaultTopicWork()
{
    const QPointer<PersonWeiboViewController> guard(this);
    WeiboSourceInterface::getSelfPeopleHomeDefaultWithUid(m_userId, [guard](const auto&, const QString&, bool, const QVariant&) {
        if (!guard)
            return;
        guard->refreshFooterView(RefreshFooterView::StateNone);
        guard->reloadTableViewData();
        guard->setBottomViewPosition();
        guard->showOrHideNoWeiboTipView();
        guard->refreshFooterView(RefreshFooterView::StateLoadingMore);
    });
}

void PersonWeiboViewController::triggerTopicWork()
{
    const QPointer<PersonWeiboViewController> guard(this);
    setHoWeiboTopic(WeiboSourceInterface::getPeopleHomeRefreshWithUid(
        m_userId, weiboMaxTid(), kPageSize, [guard](const auto&, const QString& errorText, bool success, const QVariant& result) {
            if (guard)
                guard->pageAnswered(errorText, success, result.value<QList<YbQXEntpWeiboV2TopicPtr>>());
        }));
}

void PersonWeiboViewController::pageAnswered(const QString& errorText, bool success, const QList<YbQXEntpWeiboV2TopicPtr>& page)
{
    setHoWeiboTopic(nullptr);
    if (success) {
        // The rows drawn so far, before this page, decide between hiding and the end.
        refreshFooterAfterPage(page.size());
        if (!page.isEmpty() && page.constLast())
            setWeiboMaxTid(quint64(page.constLast()->sortId));
    } else {
        refreshFooterView(m_weiboTopicArray.isEmpty() ? RefreshFooterView::StateNone : RefreshFooterView::StatePullToLoad);
        if (!errorText.isEmpty())
            NotifyHUD::presentErrorNotify(errorText);
    }
    reloadTableViewData();
    setBottomViewPosition();
    if (bReLoading())
        doneLoadingTableViewData();
    showOrHideNoWeiboTipView();
}

void PersonWeiboViewController::addNewWeiboClick()
{
    if (!parentVC())
        return;
    if (UIViewController* editor = WeiboScreens::shared().editor(0, nullptr, nullptr, nullptr))
        zq_pushViewController(parentVC(), editor, true);
}

int PersonWeiboViewController::numberOfRowsInSection(UITableView*, int)
{
    m_contentOffSet = headerHeight();
    return int(m_weiboTopicArray.size());
}

qreal PersonWeiboViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const qreal height = BaseWeiboViewController::heightForRowAtIndexPath(tableView, indexPath);
    m_contentOffSet += height;
    return height;
}

UITableViewCell* PersonWeiboViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    recordReadsOf(entryAt(indexPath.row()).value<YbQXEntpWeiboV2TopicPtr>());
    return BaseWeiboViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void PersonWeiboViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const auto topic = entryAt(indexPath.row()).value<YbQXEntpWeiboV2TopicPtr>();
    if (!topic || topic->tid == 0)
        return;
    if (UIViewController* detail = WeiboScreens::shared().detailPage(topic, false))
        zq_pushViewController(this, detail, true);
}

void PersonWeiboViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    BaseWeiboViewController::scrollViewDidScroll(scrollView);
    if (m_scrollViewDidScrollBlock && scrollView == tableView())
        m_scrollViewDidScrollBlock(scrollView);
}
