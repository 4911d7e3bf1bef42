#include "weibo/controller/ThemeWeiboViewController.h"

#include "weibo/detail/WeiboScreens.h"
#include "weibo/view/TextWeiboCell.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"

ThemeWeiboViewController::ThemeWeiboViewController(const QRectF& frame, QString themeName, UIViewController* parentVC)
    : BaseWeiboViewController(frame, parentVC)
    , m_themeName(std::move(themeName))
{
}

ThemeWeiboViewController::~ThemeWeiboViewController()
{
    willDismissModalViewController();
}

void ThemeWeiboViewController::viewDidLoad()
{
    BaseWeiboViewController::viewDidLoad();
    // No stored copy: the first page comes from the server at once.
    refreshFooterView(RefreshFooterView::StateLoadingMore);
}

void ThemeWeiboViewController::createPullHeaderView()
{
    addGreyPullHeaderView();
}

void ThemeWeiboViewController::createNoWeiboTipView()
{
    addNoDataTipView();
}

void ThemeWeiboViewController::creatWeiboCellHeadler()
{
    installCardChain(TextWeiboCell::TopicPage);
}

void ThemeWeiboViewController::handleNotify(const platform::Notification&)
{
    tableView()->reloadData();
}

void ThemeWeiboViewController::triggerTopicWork()
{
    const QPointer<ThemeWeiboViewController> guard(this);
    const quint64 idMax = weiboMaxTid();
    setHoWeiboTopic(WeiboSourceInterface::getTopicWithKeyWord(
        m_themeName, idMax, kPageSize, [guard, idMax](const auto&, const QString& errorText, bool success, const QVariant& result) {
            if (guard)
                guard->pageAnswered(idMax, errorText, success, result.value<QList<YbQXEntpWeiboV2TopicPtr>>());
        }));
}

void ThemeWeiboViewController::pageAnswered(quint64 idMax, const QString& errorText, bool success,
                                            const QList<YbQXEntpWeiboV2TopicPtr>& page)
{
    setHoWeiboTopic(nullptr);
    if (success) {
        // Only a newest page replaces the rows: a pull made while a later page was on its way
        // ends with that page appended, never with the rows above it lost.
        if (idMax == 0)
            m_topics.clear();
        m_topics += page;
        refreshFooterAfterPage(page.size());
        if (!page.isEmpty() && page.constLast())
            setWeiboMaxTid(quint64(page.constLast()->sortId));
    } else {
        refreshFooterView(m_topics.isEmpty() ? RefreshFooterView::StateNone : RefreshFooterView::StatePullToLoad);
        if (!errorText.isEmpty())
            NotifyHUD::presentErrorNotify(errorText);
    }
    tableView()->reloadData();
    showOrHideNoWeiboTipView();
    if (bReLoading())
        doneLoadingTableViewData();
}

QVariant ThemeWeiboViewController::entryAt(qsizetype row) const
{
    return row >= 0 && row < m_topics.size() ? QVariant::fromValue(m_topics.at(row)) : QVariant();
}

UITableViewCell* ThemeWeiboViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    recordReadsOf(entryAt(indexPath.row()).value<YbQXEntpWeiboV2TopicPtr>());
    return BaseWeiboViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void ThemeWeiboViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const auto topic = entryAt(indexPath.row()).value<YbQXEntpWeiboV2TopicPtr>();
    if (!topic || topic->tid == 0)
        return;
    if (UIViewController* detail = WeiboScreens::shared().detailPage(topic, false))
        zq_pushViewController(this, detail, true);
}
